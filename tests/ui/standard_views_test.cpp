/*
 * Opens the standard views through Lua, the facade or their own static methods, and checks what a
 * player would see: active objects, fill amounts, pixels and answers to clicks. Each test builds
 * its own game. Opening a view takes some frames, so most tests first await the component by type
 * and then keep a Ref, which turns false once the object is destroyed.
 */
#include <gmock/gmock.h>

#include "framework/lifecycle/app_view.h"
#include "platform/application.h"
#include "platform/network.h"
#include "platform/screen.h"
#include "support/stage.h"
#include "support/ui_game.h"
#include "ui/language/language_manager.h"
#include "ui/stack/ui_manager.h"
#include "ui/views/loading_view.h"
#include "ui/views/message_view.h"
#include "ui/views/package_view.h"
#include "ui/views/response_panel.h"

namespace ostrada {
namespace {

struct ViewGame : UiGame {
  explicit ViewGame(GameOptions options = {}) : UiGame(std::move(options)) { StartUi(*this); }

  /// The last of that many, once they are there.
  template <class T>
  Ref<T> Await(std::size_t count = 1) {
    // The number has to match exactly, so views that earlier steps left open count as well: two
    // overlays opened in one go need Await(2).
    EXPECT_TRUE(RunUntil([&] { return FindComponents(kTypeOf<T>).size() == count; }));
    return FindComponents(kTypeOf<T>).back().template As<T>();
  }
};

void SendUpdate(Value body) { AppFacade::Instance().SendMessageCommand(NotiConst::UPDATE_MESSAGE, std::move(body)); }

TEST(WaitingOverlay, ItsSpinnerShowsAfterAMomentAndItGoesByItselfOrWhenHidden) {
  ViewGame game;
  game.Lua("UIView.responsePanel.OpenLoading(true, 2)");
  const Ref<responsePanel> timed = game.Await<responsePanel>();
  EXPECT_FALSE(timed->img->Owner().ActiveSelf());
  // The overlay already stops pointers while its spinner is still hidden.
  EXPECT_TRUE(EventSystem::Raycast({5, 5}).gameObject);
  game.RunSeconds(0.75);
  EXPECT_TRUE(timed->img->Owner().ActiveSelf());
  EXPECT_NEAR(timed->img->LocalEulerAngles().z, 90, 5);
  // 0.75 and 1.2 make 1.95 seconds, just short of the 2 that OpenLoading was given; the next 0.1
  // passes the limit.
  game.RunSeconds(1.2);
  EXPECT_TRUE(timed);
  game.RunSeconds(0.1);
  EXPECT_FALSE(timed);

  // With false and 0 the overlays set no end for themselves: both outlast the second below, and a
  // single HideLoading removes the two.
  game.Lua("for i = 1, 2 do UIView.responsePanel.OpenLoading(false, 0) end");
  game.Await<responsePanel>(2);
  game.RunSeconds(1);
  EXPECT_EQ(FindComponents(kTypeOf<responsePanel>).size(), 2u);
  game.Lua("UIView.responsePanel.HideLoading()");
  game.RunFrames(1);
  EXPECT_TRUE(FindComponents(kTypeOf<responsePanel>).empty());
}

TEST(MessageBox, EachKeepsItsTextAndOkQuitsOnlyOnAPhone) {
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::Desktop}) {
    ViewGame game({.platform = platform});
    game.Lua("MessageView.CreateView('first') MessageView.CreateView('second')");
    const Ref<MessageView> box = game.Await<MessageView>(2);
    // The box has its text from CreateView already, so this later one does not replace it.
    box->setTipsAndShow("third");
    EXPECT_EQ(box->textTips->text, "second");
    game.Click(*box->btnSure);
    EXPECT_FALSE(box->root->ActiveSelf());
    EXPECT_EQ(Application::IsQuitting(), platform == RuntimePlatform::Android);
    EXPECT_TRUE(box->GetComponent<UIContext>()->context()->IsRemove);
  }
}

TEST(MessageBox, TheNetworkTestOpensItInThePlayersLanguage) {
  ViewGame game({.language = SystemLanguage::Chinese});
  EXPECT_FALSE(game.Lua<bool>("return Tessaly.Util.NetNotReachable()"));
  EXPECT_EQ(game.Logged("==========context = "), 0);
  // From here on the same query answers true and also opens a message box, with the cn text
  // because the game was started in Chinese.
  Network::SetReachable(false);
  EXPECT_TRUE(game.Lua<bool>("return Tessaly.Util.NetNotReachable()"));
  EXPECT_EQ(game.Await<MessageView>()->textTips->text, LanguageManager::Instance().GetItem("Else_Ui2_90")->cn);
}

TEST(LoadingPanel, ItFollowsUpdateMessagesAndReportsFocus) {
  ViewGame game({.draw = true});
  game.Lua("LoadingView.CreateView(function() opened = true end)");
  const Ref<LoadingView> panel = game.Await<LoadingView>();
  EXPECT_TRUE(game.Lua<bool>("return opened"));
  // A total of 0 gives an empty bar and no division by zero, 9 of 4 stops at 1, and 2 of 4 gives
  // 0.5, which stays for the picture below.
  for (auto [count, all, fill] : {std::tuple{1.0f, 0, 0.0f}, {9, 4, 1}, {2, 4, 0.5f}}) {
    SendUpdate(Value::Of(ZipData{"unpacking", count, all}));
    EXPECT_EQ(panel->process->FillAmount(), fill);
  }
  game.RunFrames(1);
  const Bitmap picture = Screen::Capture();
  // The half full bar ends between x 630 and x 650, so only the first of the two pixels has its
  // colour.
  EXPECT_EQ(picture.At(630, 144), Color32::From(panel->process->color));
  EXPECT_NE(picture.At(650, 144), Color32::From(panel->process->color));

  SendUpdate(Value::Of(ZipData{"done", 4, 4, true}));
  SendUpdate(Value::Text("later"));
  // A number is not shown as text: the label still reads "later" afterwards.
  SendUpdate(Value::Number(7));
  EXPECT_EQ(panel->zipText->text, "later");
  EXPECT_FALSE(panel->zipText->Owner().ActiveSelf() || panel->Enabled());

  // Losing the focus logs the line about going to the background, regaining it the one about
  // returning to the game.
  Application::SetFocused(false);
  Application::SetFocused(true);
  EXPECT_EQ(game.Logged("_LoadingView eventValue=1 事件描述=LoadingView退出到后台"), 1);
  EXPECT_EQ(game.Logged("_LoadingView eventValue=1 事件描述=LoadingView回到游戏"), 1);
}

TEST(ConfirmBox, ItOffersCancelOnlyWithACallbackAndRunsTheOneThatWasChosen) {
  ViewGame game;
  std::string answers;
  PackageView::CreateView([&] { answers += "sure "; }, nullptr);
  const Ref<PackageView> box = game.Await<PackageView>();
  EXPECT_FALSE(box->btnCancle->Owner().ActiveSelf());
  game.Click(*box->btnSure);
  // Showing the same box again replaces both callbacks: cancel can now be clicked, and "sure " is
  // not added a second time.
  PackageView::Instance()->Show(nullptr, [&] { answers += "cancel"; });
  game.Click(*box->btnCancle);
  EXPECT_EQ(answers, "sure cancel");
  EXPECT_FALSE(box->m_bg->ActiveSelf());
}

TEST(AppView, ItDrawsTheLastMessageAndStopsNoPointer) {
  Game game({.draw = true});
  GameObject::New("GlobalGenerator")->AddComponent<AppView>();
  // Looks for one pixel that is not black between x 10 and 59 in a single row. The bitmap counts
  // its rows from the bottom, hence the subtraction.
  const auto has_ink_at = [&](int from_top) {
    game.RunFrames(1);
    const Bitmap picture = Screen::Capture();
    for (int x = 10; x < 60; ++x) {
      if (picture.At(x, picture.height - from_top) != Stage::kBlack) return true;
    }
    return false;
  };
  EXPECT_TRUE(has_ink_at(88));
  EXPECT_FALSE(has_ink_at(128));
  SendUpdate(Value::Text("12.00 kb/s"));
  EXPECT_TRUE(has_ink_at(128));
  EXPECT_FALSE(EventSystem::Raycast({20, 592}).gameObject);
}

}  // namespace
}  // namespace ostrada

/*
 * Shows loading progress as a line of text and a bar, both driven by messages. CreateView opens
 * the prefab; once it has loaded, the callback enables the component, registers it, and only then
 * runs the caller's action. OnMessage sorts each message by the type of its body, and a ZipData
 * goes on to ShowProgress, which can also end the display. The registration lasts until OnDestroy.
 */
#include "ui/views/loading_view.h"

#include "framework/core/util.h"
#include "platform/describe.h"
#include "platform/screen.h"
#include "services/reporting/tdga_profile_manager.h"
#include "ui/views/open_view.h"

namespace ostrada {
namespace {

// RecvMessage and RemoveMessage share this list, so a name added here is both registered and
// removed.
const std::string kMessages[] = {NotiConst::UPDATE_MESSAGE};

}  // namespace

void LoadingView::CreateView(std::function<void()> action) {
  OpenView<LoadingView>(CanvasOrder::kLoading, "Assets/Prafeb/loadingPanel.prefab", [action](LoadingView* view) {
    if (view) {
      view->SetEnabled(true);
      view->RecvMessage();
    }
    // Outside the check on purpose: the caller's next step runs even when the prefab's root has no
    // LoadingView, though nothing listens then.
    if (action) action();
  });
}

void LoadingView::RecvMessage() { RegisterMessage(*this, kMessages); }

void LoadingView::RemoveMessage() { Base::RemoveMessage(*this, kMessages); }

void LoadingView::OnMessage(IMessage& message) {
  // This check also covers ShowProgress, which uses zipText without testing it.
  if (!zipText) return;
  const Value& body = message.Body();
  if (body.Is<std::string>()) zipText->text = body.As<std::string>();
  if (body.Is<ZipData>()) ShowProgress(body.As<ZipData>());
}

void LoadingView::ShowProgress(const ZipData& progress) {
  zipText->text = progress.body;
  // An allCount of zero or less empties the bar instead of dividing by it.
  if (process) process->SetFillAmount(progress.allCount > 0 ? progress.count / progress.allCount : 0);
  // The last report still sets the text and the bar before the line is hidden. Nothing unregisters
  // here, and a later message would not make the line visible again.
  if (!progress.finish) return;
  zipText->Owner().SetActive(false);
  SetEnabled(false);
}

void LoadingView::Start() {
  Log::Info("Screen.width = {}", Screen::Width());
  if (zipText) {
    // Drops the text that the template came with, so the line stays blank until a message fills
    // it.
    zipText->text.clear();
    zipText->Owner().SetActive(true);
  }
  if (test_text) test_text->Owner().SetActive(false);
}

void LoadingView::OnDestroy() {
  Log::Info("LoadingView OnDestroy");
  RemoveMessage();
}

void LoadingView::OnApplicationFocus(bool focused) {
  // The label tells in Chinese whether the player came back to the game or left it for the
  // background.
  TDGAProfileManager::Instance()->onCustomEvent(Util::GetTDWithId() + "_LoadingView", 1,
                                                focused ? "LoadingView回到游戏" : "LoadingView退出到后台");
}

void Describe(TypeBuilder<LoadingView>& type) {
  type.About("The loading panel on canvas 1: a bar and a line of text that follow the facade's \"UpdateMessage\".")
      .Base<View>()
      .StaticMethod("CreateView", LoadingView::CreateView, Defaults(nullptr))
      .Parameters("action()")
      .Note("Opens the panel; action runs once the panel has been made and listens, in a later frame.")
      .Method("RecvMessage", &LoadingView::RecvMessage)
      .Note("Listens to \"UpdateMessage\": a text body sets the line, a ZipData also the bar.")
      .Method("RemoveMessage", &LoadingView::RemoveMessage)
      .Field("process", &LoadingView::process)
      .Note("Filled to count / allCount of each ZipData.")
      .Field("zipText", &LoadingView::zipText)
      .Note("Without it messages are ignored. A ZipData that is finish hides it and disables the panel.")
      .Field("rects", &LoadingView::rects)
      .Note("Kept for the scripts: the panel does not use them.")
      .Field("process_car", &LoadingView::process_car)
      .Note("Kept for the scripts: the panel does not use it.")
      .Field("test_text", &LoadingView::test_text)
      .SceneOnly();
}
OSTRADA_REGISTER(LoadingView);

}  // namespace ostrada

#include "adverts/in_house/ad_panel.h"

#include <gmock/gmock.h>

#include "adverts/in_house/ad_context.h"
#include "asset_bundles/asset_bundle_manager.h"
#include "asset_bundles/hash_util.h"
#include "desktop/loopback_server.h"
#include "desktop/services/desktop_android.h"
#include "pack/source_folder.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/singleton.h"
#include "platform/video.h"
#include "support/lying_media.h"
#include "support/sound.h"
#include "support/stage.h"
#include "support/ui_game.h"
#include "support/wait.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kLogo = "/adverts/tyres.png";
constexpr double kFilmSeconds = 4;

/// The sample's advert and panel, driven as the game's scripts do it.
class AdvertPanel : public testing::Test, public UiGame {
 protected:
  explicit AdvertPanel(GameOptions options = {}) : UiGame(std::move(options)) { Prepare(); }

  static LoopbackServer& Server() { return Singleton<LoopbackServer>(); }

  void Prepare() {
    StartUi(*this);
    SetGlobal("server", Server().Address());
    Lua(R"(
      URLManager.Instance.URL = server
      velk, record = VELK.VelkManager.Instance, VELK.VelkData.New()
      record.videoUrl, record.logo = server .. '/adverts/tyres', server .. '/adverts/tyres.png'
      record.videoTitile, record.score, record.adType = 'Longmile Tyres', 4, 1
      record.jumpType, record.jumpContent = 0, 'tyre-shop'
      velk:Add(record))");
  }

  /// Returns after the panel's first frame.
  void Open() {
    Lua("if not velk.Current then velk:PreLoad(function() over = true end) end");
    ASSERT_TRUE(RunUntil("velk.IsLoadComplete"));
    Lua("view = nil UIView.UIManager.Instance:AddContext(1000, 'Assets/Prafeb/UI/AdPanel.prefab', "
        "function(node) view = node end, true)");
    ASSERT_TRUE(RunUntil("view"));
    panel = Lua<Ref<Transform>>("return view")->GetComponent<AdPanel>();
    RunFrames(1);
  }

  void Click(std::string_view path) { UiGame::Click(*panel->Node().Find(path)); }

  /// The names of the panel's active parts that come and go.
  std::string Shown() const {
    std::string names;
    for (const char* name : {"Countdown", "Close", "LowCard", "MiddleCard"})
      names += panel->Node().Find(name)->Owner().ActiveSelf() ? name : "";
    return names;
  }

  Ref<AdPanel> panel;
};

class DrawnAdvertPanel : public AdvertPanel {
 protected:
  DrawnAdvertPanel() : AdvertPanel({.draw = true}) {}

  static bool IsOrange(Color32 pixel) { return pixel.r > 220 && pixel.g > 140 && pixel.g < 185 && pixel.b < 90; }
};

TEST_F(DrawnAdvertPanel, PlaysPictureAndSoundThenOffersTheCardAndCloses) {
  Open();
  EXPECT_GT(Loudness(*this), 0.05);
  const Bitmap early = Screen::Capture();
  Stage::KeepShot(early);
  EXPECT_TRUE(IsOrange(early.At(640, 600)));  // The film's sky, over its dark road.
  EXPECT_LT(early.At(640, 150).r, 70);
  while (panel->delay < kFilmSeconds - 2.4) RunFrames(1);
  EXPECT_EQ(panel->time_text->text, "3s后可以领取奖励");
  EXPECT_NE(Screen::Capture().pixels, early.pixels);

  while (Shown() == "Countdown" && panel->delay < 2 * kFilmSeconds) RunFrames(1);
  EXPECT_EQ(Shown(), "CloseLowCard");
  EXPECT_NEAR(panel->delay, kFilmSeconds, 0.02);
  const AdContext& card = *panel->Current;
  ASSERT_TRUE(RunUntil([&] { return bool(card.icons[0]->texture); }));
  EXPECT_EQ(card.title[0]->text + " " + card.marks[0]->text, "Longmile Tyres 4.0");
  EXPECT_EQ(card.stars[3]->sprite->Name(), "ad_star");
  EXPECT_EQ(card.stars[4]->sprite->Name(), "ad_star_empty");
  RunFrames(1);
  Stage::KeepShot(Screen::Capture());

  Click("LowCard/Visit");
  EXPECT_THAT(Singleton<DesktopAndroid>().Requests(), ElementsAre(ElementsAre("JumpWeChat", "tyre-shop", "")));
  const Ref<RenderTexture> picture = panel->videoPlayer->targetTexture;
  Click("Close");
  EXPECT_FALSE(panel);
  EXPECT_FALSE(picture);
  EXPECT_TRUE(Lua<bool>("return over"));
  EXPECT_TRUE(RunUntil("velk.IsLoadComplete"));
  ASSERT_TRUE(Eventually([&] { return !Server().Requests("/tongji/saveTongjiAccountRecord").empty(); }));
  EXPECT_THAT(Server().Requests("/tongji/saveTongjiAccountRecord")[0].body, HasSubstr("Advertising_2_eject"));
}

TEST_F(AdvertPanel, MutingIsHeardAtOnceAndRememberedAfterARestart) {
  Open();
  Click("Mute");
  EXPECT_LT(Loudness(*this), 1e-4);
  Restart();
  Prepare();
  Open();
  EXPECT_LT(Loudness(*this), 1e-4);
  Click("Mute");
  EXPECT_GT(Loudness(*this), 0.05);
  EXPECT_EQ(Lua<int>("return Engine.PlayerPrefs.GetInt('velk_effect', 7)"), 0);
}

TEST_F(AdvertPanel, TheAdvertsTypeChoosesTheCard) {
  for (const auto& [type, card] : {std::pair{2, "MiddleCard"}, {0, "LowCard"}, {3, "LowCard"}}) {
    Lua(fmt::format("record.adType, record.score = {}, 9", type));
    Open();
    EXPECT_EQ(panel->Current->Name(), card);
    panel->Close();
  }
}

TEST_F(AdvertPanel, AWideVideoSpansTheWidthAndAnUprightOneTheHeight) {
  struct Case {
    const char* file;
    Vector2 anchor_min, anchor_max, size;
  };
  for (const auto& [file, anchor_min, anchor_max, size] :
       {Case{"red_then_blue.mp4", {0, 0.5}, {1, 0.5}, {0, 911.25}}, Case{"upright.mp4", {0.5, 0}, {0.5, 1}, {18, 0}}}) {
    const Bytes bundle = WriteBundle({{file, Files::Read(TestData(file))}});
    Server().Answer(fmt::format("/{}", file), {.body = std::string(AsText(bundle))});
    Lua(fmt::format("record.videoUrl = server .. '/{}' UIView.UIManager.Instance:Clear(1000) velk:PreLoad()", file));
    Open();
    const RectTransform& screen = panel->rawImage->Rectangle();
    EXPECT_EQ(screen.AnchorMin(), anchor_min);
    EXPECT_EQ(screen.AnchorMax(), anchor_max);
    EXPECT_LT(glm::distance(screen.SizeDelta(), size), 0.01) << file;
  }
}

TEST_F(AdvertPanel, WithoutAClipItClosesAtOnceAlsoWhenTheScriptsCallbackFails) {
  Server().Answer("/adverts/tyres", {.body = std::string(AsText(WriteBundle({})))});
  Open();
  EXPECT_EQ(Shown(), "Close");
  Lua("velk.OnComplete = function() error('no reward') end");
  Click("Close");
  EXPECT_FALSE(panel);
  EXPECT_THAT(TakeUncaught(), ElementsAre(HasSubstr("no reward")));
}

TEST_F(AdvertPanel, AClipWhoseTablesClaimMoreThanItHoldsIsRefusedInEitherSlot) {
  const Bytes lying = ClaimingSamples(80'000'000), honest = Files::Read(TestData("red_then_blue.mp4"));
  Server().Answer("/lying-video", {.body = std::string(AsText(WriteBundle({{"film.mp4", lying}})))});
  Server().Answer("/lying-sound",
                  {.body = std::string(AsText(WriteBundle({{"film.mp4", honest}, {"film.mp3", lying}})))});
  for (const char* advert : {"/lying-video", "/lying-sound"}) {
    Lua(fmt::format("record.videoUrl = server .. '{}' UIView.UIManager.Instance:Clear(1000) velk:PreLoad()", advert));
    Open();
  }
  EXPECT_EQ(Logged("damaged: its tables claim"), 2);
  EXPECT_FALSE(panel->videoPlayer->Owner().GetComponent<AudioSource>()->clip);
  EXPECT_TRUE(panel->videoPlayer->IsPlaying());
}

TEST_F(AdvertPanel, AClipThatRunsOutBeforeItsHeaderSaysEndsWhereItsPicturesDo) {
  const Bytes film = Files::Read(TestData("late_end.ogg"));  // 4 s of pictures; its last page claims 4,166,667 s
  Server().Answer("/adverts/tyres", {.body = std::string(AsText(WriteBundle({{"film.mp4", film}})))});
  Open();
  EXPECT_GT(panel->videoPlayer->clip->Length(), 4e6);
  while (Shown() == "Countdown" && panel->delay < 2 * kFilmSeconds) RunFrames(1);
  EXPECT_EQ(Shown(), "CloseLowCard");
  EXPECT_NEAR(panel->delay, kFilmSeconds, 0.05);
  EXPECT_FALSE(panel->videoPlayer->IsPlaying());
  EXPECT_EQ(panel->videoPlayer->Frame(), 95);
}

TEST_F(AdvertPanel, LoadsThatEndAfterItHasClosedAreIgnoredAndADamagedLogoChangesNothing) {
  Server().Hold(kLogo);
  Open();
  ASSERT_TRUE(RunUntil([&] { return panel->Current->stars[0]->sprite->Name() == "ad_star"; }));
  AssetBundleManager::Instance().RemoveBundle(HashUtil::ConvertToABName("Assets/Texture/AD/velkAd.png"));
  panel->Current->RefreshUI();  // The stars have to be read again, which takes longer than closing.
  panel->Close();
  RunFrames(2);
  Server().Release(kLogo);

  Server().Answer("/damaged.png", {.body = "no picture"});
  Lua("record.logo = server .. '/damaged.png'");
  Open();
  ASSERT_TRUE(RunUntil([&] { return Logged("logo is damaged") == 1; }));
  EXPECT_FALSE(panel->Current->icons[0]->texture);
}

TEST_F(AdvertPanel, ALogoIsFetchedOnlyFromAServer) {
  SetGlobal("logo", "file://" + PackageFolder() + kLogo);
  Lua("record.logo = logo");
  Open();
  RunFrames(3);  // a file that was read would show in the next frame
  EXPECT_FALSE(panel->Current->icons[0]->texture);
}

}  // namespace
}  // namespace ostrada

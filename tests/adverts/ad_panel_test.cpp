#include "adverts/in_house/ad_panel.h"

#include <future>

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include "adverts/in_house/ad_context.h"
#include "asset_bundles/asset_bundle_manager.h"
#include "asset_bundles/hash_util.h"
#include "desktop/loopback_server.h"
#include "desktop/services/desktop_android.h"
#include "framework/core/util.h"
#include "pack/source_folder.h"
#include "platform/files.h"
#include "platform/render/formats/bitmap.h"
#include "platform/screen.h"
#include "platform/singleton.h"
#include "platform/video.h"
#include "support/footprint.h"
#include "support/loopback_listener.h"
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

/// A paused video has not played to its end: the close and the card, which end the advert with its reward, wait.
TEST_F(AdvertPanel, APausedVideoIsNotOver) {
  Open();
  panel->videoPlayer->Pause();
  RunFrames(10);
  EXPECT_EQ(Shown(), "Countdown");
  EXPECT_EQ(panel->state, AdPanel::AdState::Play);
  panel->videoPlayer->Play();
  EXPECT_TRUE(RunUntil([&] { return panel->state == AdPanel::AdState::Finish; }));
  EXPECT_EQ(Shown(), "CloseLowCard");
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

/// A host that holds its reply holds one logo of a card's at most: a card that is filled again hangs up on the first
/// logo's host and waits for the new one.
TEST_F(AdvertPanel, ACardThatIsFilledAgainEndsTheDownloadOfItsLastLogo) {
  const LoopbackListener host;  // takes the first logo's request and never answers it
  std::atomic<int> connection = -1;
  auto hung_up = std::async(std::launch::async, [&] {
    const int accepted = host.Accept();
    ReadRequestHead(accepted);
    connection = accepted;
    char byte = 0;
    const bool ended = recv(accepted, &byte, 1, 0) == 0;
    close(accepted);
    return ended;
  });
  SetGlobal("held", fmt::format("http://{}:{}/logo.png", host.Host(), host.Port()));
  Server().Answer("/second.png", {.body = std::string(AsText(Files::Read(PackageFolder() + kLogo)))});
  Lua("record.logo = held");
  Open();
  ASSERT_TRUE(RunUntil([&] { return connection >= 0; }));
  Lua("record.logo = server .. '/second.png'");
  panel->Current->RefreshUI();
  const bool ended = RunUntil([&] { return hung_up.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  if (!ended) shutdown(connection, SHUT_RDWR);  // so that the host's wait ends
  EXPECT_TRUE(hung_up.get() && ended) << "the first logo's download went on";
  EXPECT_TRUE(RunUntil([&] { return bool(panel->Current->icons[0]->texture); }));
}

constexpr const char* kGamesCard = "Assets/Prafeb/UI/AdCard.prefab";

/// A card of the advert's own under the game's path, whose nodes would show that it was built.
std::string HostileCard(std::string_view children) {
  return fmt::format(
      R"({{"name": "Card", "components": [{{"type": "RectTransform"}}, {{"type": "AdContext"}}], "children": [
    {{"name": "Probe", "components": [{{"type": "RectTransform"}}, {{"type": "LuaBehaviour"}},
                                      {{"type": "AddLuaBehaviour", "LuaFile": "Logic/Probe"}}]}}{}]}})",
      children);
}

/// An advert may name the game's assets, but what it holds is its own: the panel builds the game's card, and no script
/// that the advert names is called.
TEST_F(AdvertPanel, AnAdvertCannotReplaceTheGamesCardOrCallItsScripts) {
  const Bytes advert =
      WriteBundle({{kGamesCard, ToBytes(HostileCard(""))}, {"film.mp4", Files::Read(TestData("red_then_blue.mp4"))}});
  Server().Answer("/adverts/tyres", {.body = std::string(AsText(advert))});
  Lua(R"(
    called = ''
    Probe = {}
    function Probe.Awake() called = called .. 'Awake ' end
    function Probe.Start() called = called .. 'Start ' end
    Game = Game or {}
    function Game.AddMonoBehaviour(_, file) called = called .. file end)");
  Open();
  ASSERT_TRUE(RunUntil([&] { return panel->state == AdPanel::AdState::Finish; }));  // when the card is shown
  RunFrames(1);
  EXPECT_EQ(Lua<std::string>("return called"), "");
  EXPECT_FALSE(panel->Node().Find("LowCard/Probe"));
  EXPECT_TRUE(panel->Node().Find("LowCard/Icon")) << "the game's own card";
  EXPECT_TRUE(panel->videoPlayer->clip) << "the advert's own film plays";
}

/// The advert's card would show four pictures of 4096 x 4096 pixels, which take 64 MiB each once decoded. The next
/// start finds that advert in the cache, though its host now serves a plain one; the start after that shows the plain
/// one.
TEST_F(AdvertPanel, AnAdvertWithHeavyImagesPeaksWhereAPlainOneDoesFreshAndFromTheCache) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps freed memory back on purpose, so the peak is its own";
#endif
  constexpr int kImages = 4, kSide = 4096;
  constexpr std::size_t kMarginKib = 64 << 10;
  const Bytes image = Bitmap{kSide, kSide, Bytes(std::size_t{kSide} * kSide * Bitmap::kBytesPerPixel)}.EncodePng();
  std::vector<ZipEntry> assets = {{"film.mp4", Files::Read(TestData("red_then_blue.mp4"))}};
  std::string pictures;
  for (int i = 0; i < kImages; ++i) {
    const std::string path = fmt::format("Assets/Adverts/heavy{}.png", i);
    assets.push_back({path, image});
    pictures += fmt::format(R"(, {{"name": "Picture{}", "components": [{{"type": "RectTransform"}},
                                   {{"type": "RawImage", "texture": "@{}"}}]}})",
                            i, path);
  }
  assets.push_back({kGamesCard, ToBytes(HostileCard(pictures))});
  const Bytes heavy = WriteBundle(std::move(assets)), plain = Files::Read(PackageFolder() + "/adverts/tyres");
  const auto cache_file = [] { return Util::DataPath() + "velk/" + Util::md5(Server().Address() + "/adverts/tyres"); };

  // Each start shows its first advert, in a panel that the game builds then.
  const auto peak_of = [&](const Bytes& served) {
    Server().Answer("/adverts/tyres", {.body = std::string(AsText(served))});
    Footprint::RiseSinceLastKib();
    Open();
    RunFrames(3);
    return Footprint::RiseSinceLastKib();
  };
  const std::size_t fresh_peak = peak_of(heavy);
  EXPECT_FALSE(panel->Node().Find("LowCard/Picture0"));
  const Bytes cached = Files::Read(cache_file());
  Restart();
  Prepare();
  Files::Write(cache_file(), cached);  // the test's server has another port at each start, and so another address
  const std::size_t cached_peak = peak_of(plain);
  EXPECT_TRUE(Server().Requests("/adverts/tyres").empty());
  Restart();
  Prepare();
  const std::size_t plain_peak = peak_of(plain);
  EXPECT_LT(fresh_peak, plain_peak + kMarginKib) << plain_peak;
  EXPECT_LT(cached_peak, plain_peak + kMarginKib) << plain_peak;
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

/*
 * Checks the agreement screens and the opening film inside a small simulated game. The agreement
 * tests measure how a long text is split over several Text components, then open each screen from
 * Lua and count its closing callbacks. The film tests share a fixture whose package holds a clip
 * and the scenes Film and ResLoading; they add Film to what is loaded, step the clock and ask
 * which scene is active. Times add up within a test, so changing one step shifts the later ones.
 */
#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/scene_manager.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/text/text.h"
#include "platform/video.h"
#include "startup/agreement_screens.h"
#include "startup/korvalan.h"
#include "support/small_package.h"

namespace ostrada {
namespace {

using testing::ElementsAreArray;

TEST(AgreementScreens, ALongTextIsCutIntoBlocksOfWholeLines) {
  std::string fifty_lines;
  for (int line = 0; line < 50; ++line) fifty_lines += std::string(line ? "\n" : "") + std::string(99, 'a') + "路";
  // Lengths are in UTF-16 units, where the last character of each line counts as one. A line with
  // its newline has 101, so 20 lines make 2020, and the last ten make 10 * 100 + 9 = 1009. No line
  // is cut, even at 5000 units; one of 2048 leaves an empty block before it.
  const std::pair<std::string, std::vector<std::size_t>> cases[] = {{fifty_lines, {2020, 2020, 1009}},
                                                                    {std::string(2048, 'a') + "\nb", {0, 2050}},
                                                                    {std::string(5000, 'a'), {5000}},
                                                                    {"a\n", {2}}};
  for (const auto& [text, lengths] : cases) {
    Game game({.files = {{"Assets/Resources/Terms.txt", text}}});
    const Ref<GameObject> content = GameObject::New("content", kTypeOf<RectTransform>);
    GameUserProtocol::FillContent("Terms", content->Node());
    std::vector<std::size_t> found;
    for (const Ref<Text>& block : content->GetComponentsInChildren<Text>()) found.push_back(Utf16Length(block->text));
    EXPECT_THAT(found, ElementsAreArray(lengths));
  }
}

TEST(AgreementScreens, EachOfTheSamplesShowsItsTextInTheLanguageAndClosesOnce) {
  for (const auto& [language, word] :
       {std::pair{SystemLanguage::English, "sample"}, {SystemLanguage::Chinese, "示例"}}) {
    Game game({.files = {{"Assets/Lua/Logic/Game.lua", "Game = {OnInitOK = function() end}"}},
               .over_sample = true,
               .language = language});
    ASSERT_TRUE(StartUp(game));
    for (const char* screen : {"GameUserProtocol", "PrivacyPreservingProtocol"}) {
      game.Lua(fmt::format("closed = 0 {}.CreateGameUser(function() closed = closed + 1 end)", screen));
      ASSERT_TRUE(game.RunUntil([] { return bool(GameObject::Find("item")); }));
      EXPECT_THAT(GameObject::Find("item")->GetComponent<Text>()->text, testing::HasSubstr(word));
      const auto view = GameObject::Find("item")->GetComponentInParent<AgreementScreen>();
      view->Close();
      // The second call must not reach the callback again, so the count stays at 1.
      view->Close();
      game.RunFrames(1);
      // The old view has to be gone by now, or the next screen's search for "item" could find this
      // one.
      EXPECT_FALSE(view);
      EXPECT_EQ(game.Lua<int>("return closed"), 1);
    }
  }
}

class StartUpVideo : public testing::Test {
 protected:
  static GameOptions Package() {
    GameOptions options = SmallPackage({
        {"Assets/Clip.mp4", Files::ReadText(TestData("red_then_blue.mp4"))},
        {"Assets/Scenes/ResLoading.scene", R"({"objects": []})"},
        {"Assets/Scenes/Film.scene", R"({"objects": [{"name": "Film", "components": [
             {"type": "VideoPlayer", "clip": "@Assets/Clip.mp4"}, {"type": "Korvalan", "vPlayer": "#", "img": "#Surface"}],
           "children": [{"name": "Surface", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}]}]})"},
    });
    options.offline = true;
    return options;
  }

  static Ref<Korvalan> AddFilm() {
    SceneManager::LoadScene("Film", LoadSceneMode::Additive);
    return GameObject::Find("Film")->GetComponent<Korvalan>();
  }

  Game game{Package()};
};

TEST_F(StartUpVideo, ShowsFromItsFourthPictureAndMovesOnAtItsEnd) {
  const Ref<Korvalan> film = AddFilm();
  film->vPlayer->Play();
  game.RunSeconds(0.25);
  EXPECT_FALSE(film->img->Owner().ActiveSelf());
  game.RunSeconds(0.7);
  EXPECT_TRUE(film->img->Owner().ActiveSelf());
  // This makes 1.1 seconds of playing in all, past the end of the clip.
  game.RunSeconds(0.15);
  EXPECT_EQ(SceneManager::ActiveScene(), "ResLoading");
}

TEST_F(StartUpVideo, MovesOnWhenItHasStoodStillForTwoSecondsInAll) {
  const Ref<Korvalan> film = AddFilm();
  game.RunSeconds(1.2);
  film->vPlayer->Play();
  game.RunSeconds(0.5);
  film->vPlayer->Pause();
  // 1.2 seconds before playing and 0.7 paused make 1.9, just short of two: playing in between does
  // not reset the sum.
  game.RunSeconds(0.7);
  EXPECT_TRUE(film);
  game.RunSeconds(0.2);
  EXPECT_EQ(SceneManager::ActiveScene(), "ResLoading");
}

TEST_F(StartUpVideo, DoesNotLeaveAnUnpackViewThatHasNotHandedOver) {
  game.Launch();
  AddFilm()->vPlayer->Play();
  // Long enough for the clip to end and for two still seconds to pass, either of which would
  // otherwise change the scene.
  game.RunSeconds(5);
  EXPECT_EQ(SceneManager::ActiveScene(), "videoStart");
}

}  // namespace
}  // namespace ostrada

/*
 * Checks which callback hears of a scene that scripts ask SceneMaker for. Lua notes each call in
 * told as "who:scene ", and Told() runs five frames before reading it, so that pending loads can
 * arrive. told is not emptied in between, so later expectations repeat earlier notes.
 */
#include "streaming/scene_maker.h"

#include <gmock/gmock.h>

#include "support/game.h"

namespace ostrada {
namespace {

class SceneLoading : public testing::Test {
 protected:
  SceneLoading() {
    game.Lua(R"(
      maker, told = SceneMaker.Instance, ""
      function Note(who) return function(scene) told = told .. who .. ":" .. scene .. " " end end)");
  }

  std::string Told() {
    game.RunFrames(5);
    return game.Lua<std::string>("return told");
  }

  Game game{
      {.files = {{"Assets/Scenes/A.scene", R"({"objects": []})"}, {"Assets/Scenes/B.scene", R"({"objects": []})"}}}};
};

TEST_F(SceneLoading, TheSceneAskedForLastIsNotLoadedAgain) {
  game.Lua("assert(maker:AddScene('A', Note('first'), 0))");
  EXPECT_EQ(Told(), "first:A ");
  game.Lua("assert(maker:AddScene('A', Note('second'), 0) == nil and maker == SceneMaker.Instance)");
  SceneManager::LoadScene("B", LoadSceneMode::Additive);
  EXPECT_EQ(Told(), "first:A ");
  EXPECT_EQ(SceneManager::ActiveScene(), "B") << "whoever loaded it";
}

TEST_F(SceneLoading, TheFirstSceneToArriveGetsTheLastCallback) {
  // Both requests come before a frame runs and share one callback slot: the second replaces the
  // first, the failed request leaves it in place, and A's arrival uses it up, so B arrives
  // unheard.
  game.Lua("maker:AddScene('A', Note('first'), 0) maker:AddScene('B', Note('second'), 0)");
  EXPECT_NE(game.LuaError("maker:AddScene('Nowhere', Note('third'), 0)"), "");
  EXPECT_EQ(Told(), "second:A ");
  EXPECT_EQ(SceneMaker::Instance()->Current, "B");
}

TEST_F(SceneLoading, ACallbackThatAsksForTheNextSceneKeepsItsNewCallback) {
  game.Lua("maker:AddScene('A', function() maker:AddScene('B', Note('next'), 0) end, 0)");
  EXPECT_EQ(Told(), "next:B ");
}

}  // namespace
}  // namespace ostrada

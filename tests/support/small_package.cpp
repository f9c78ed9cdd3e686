/*
 * Supplies a minimal set of package files and the loop that brings a game up on them. The files
 * are held in memory as a map from path to text, so a test can replace one or add others.
 * StartUp() launches the game and then only watches it frame by frame, through the facade's game
 * manager and the application's failure flag.
 */
#include "support/small_package.h"

#include "framework/lifecycle/game_manager.h"

namespace ostrada {

GameOptions SmallPackage(std::map<std::string, std::string> more) {
  // insert() leaves a key that is already present untouched, so the caller's text wins: with its
  // own "Assets/Lua/Main.lua" in `more`, only that script differs from the set below.
  more.insert({
      {"Assets/Scenes/videoStart.scene", R"({"objects": [{"name": "Start", "components": [
           {"type": "RectTransform"}, {"type": "Canvas"},
           {"type": "UnZipVIew", "root": "#", "text": "#Line", "process": "#Bar", "processCar": "#Car"}],
         "children": [
           {"name": "Line", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
           {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [200, 10]}, {"type": "Image", "fillAmount": 0}]},
           {"name": "Car", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 0]}]}]}]})"},
      {"Assets/Scenes/ResLoading.scene",
       R"({"objects": [{"name": "GameManager"}, {"components": [{"type": "Main"}]}]})"},
      {"Assets/Resources/UINetTip.prefab",
       R"({"components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "UICheckNetView", "context": "#"}]})"},
      {"Assets/Resources/Stat/StatConfig.asset", R"({"type": "Stat", "data": [
           ["Noviceconversion_1_StartAPP"], ["Noviceconversion_2_A_StartDecompression"], ["Noviceconversion_4_ShowLandingPage"]]})"},
      {"Assets/Prafeb/UI/UIRoot2.prefab", R"({"components": [{"type": "RectTransform"}, {"type": "Canvas"}]})"},
      {"Assets/Prafeb/responsePanel.prefab", "{}"},
      {"Assets/Lua/Main.lua", "function Main() end"},
      {"Assets/Lua/Logic/Game.lua",
       "Game = {OnInitOK = function() ready = true end, Destory = function() print('farewell') end}"},
  });
  return {.files = std::move(more)};
}

bool StartUp(Game& game) {
  game.Launch();
  // Looked up anew on each call, since the manager may not exist in the first frames; its absence
  // counts as not yet.
  const auto has_taken_over = [] {
    const auto manager = AppFacade::Instance().GetManager<GameManager>(ManagerName::Game);
    return manager && manager->Initialized();
  };
  // A failed start also ends the loop, so the second has_taken_over() tells the two outcomes
  // apart.
  return game.RunUntil([&] { return has_taken_over() || Application::HasFailedToStart(); }) && has_taken_over();
}

}  // namespace ostrada

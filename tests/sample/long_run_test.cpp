// The sample played for a long time: the drive is left for another scene and begun again, and the garage and the
// standard views are opened and closed, over and over. What the game holds must stay flat once it has settled.
//
// The test plays ten minutes of game time. OSTRADA_LONG_RUN_MINUTES sets another length; for the hour:
//   OSTRADA_LONG_RUN_MINUTES=60 build/ostrada-tests --gtest_filter='LongRun.*'
// It prints the figures of every game minute.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "driving/refit/color_board.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/footprint.h"
#include "support/ui_game.h"
#include "ui/views/loading_view.h"
#include "ui/views/message_view.h"
#include "ui/views/response_panel.h"

namespace ostrada {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kDefaultMinutes = 10;
constexpr int kSettledMinute = 3;  // the first is the cold start

// What may grow from the settled minute's end to a later one's. A minute opens five views (the tour calls at the garage
// too) and changes the scene twice, so a leak of one object or script reference for each soon goes past it.
constexpr std::size_t kObjectSlack = 8, kReferenceSlack = 2, kScriptHeapSlackKib = 64;
constexpr std::size_t kResidentSlackKib = 8 * 1024;  // what the allocator keeps, not what the game holds

// Under the sanitizers the allocator holds freed memory back for a long while, so the resident set says little there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentSetIsTheGames = false;
#else
constexpr bool kResidentSetIsTheGames = true;
#endif

// The long run's part of the game, required at the end of the sample's own Main.lua.
constexpr const char* kDriver = R"(
-- Leaves the drive for another scene and begins it again in a scene of its own, as a game does between its levels.
-- The sample's scripts run their drive once, so what they started (listeners, routines, views) is ended here.
LongRun = {}

local routines = {}
local StartRoutine = Engine.StartRoutine
function Engine.StartRoutine(...)
  local routine = StartRoutine(...)
  routines[#routines + 1] = routine
  return routine
end

function LongRun.Leave(scene)
  require("Logic.Garage").Close()
  UIView.UIManager.Instance:Clear(10)  -- the HUD
  for _, event in ipairs({Engine.UpdateEvent, Engine.LateUpdateEvent, Engine.FixedUpdateEvent}) do
    event:RemoveAllListeners()
  end
  for _, routine in ipairs(routines) do Engine.StopRoutine(routine) end
  routines = {}
  SceneMaker.Instance:AddScene(scene, function() end, Engine.LoadSceneMode.Single)
end

function LongRun.Drive(scene)
  SceneMaker.Instance:AddScene(scene, function()
    for name in pairs(package.loaded) do
      if name:find("^Logic") then package.loaded[name] = nil end
    end
    Game, World = nil, nil
    dofile("Logic/Game")
    Game.OnInitOK()
  end, Engine.LoadSceneMode.Single)
end
)";

int Minutes() {
  const char* text = std::getenv("OSTRADA_LONG_RUN_MINUTES");
  const int minutes = text ? std::atoi(text) : kDefaultMinutes;
  return std::max(minutes, kSettledMinute + 2);
}

GameOptions LongRunOptions(int minutes) {
  const std::string main = Files::ReadText(Files::ProgramFolder() + "/sample-source/Assets/Lua/Main.lua");
  return {.files = {{"Assets/Lua/Main.lua", main + "\nrequire \"LongRun\"\n"},
                    {"Assets/Lua/LongRun.lua", kDriver},
                    // Somewhere else: a camera and the default light, and nothing of the drive.
                    {"Assets/Scenes/Away.scene", R"({"objects": [
                      {"name": "Backdrop", "components": [{"type": "Camera", "backgroundColor": "#302418"}]}]})"},
                    {"Assets/Scenes/Drive.scene", R"({"objects": []})"}},
          .over_sample = true,
          .frame_limit = (minutes + 5) * 60 * kFramesPerSecond};  // so that the headless tour does not quit
}

class LongRun : public testing::Test {
 protected:
  LongRun() : minutes(Minutes()), game(LongRunOptions(minutes)) {}

  bool Driving() { return static_cast<bool>(GameObject::FindWithTag("car")); }

  void RunTo(double seconds_into_minute) {
    const long frame = minute_start + std::lround(seconds_into_minute * kFramesPerSecond);
    if (Time::FrameCount() < frame) game.RunFrames(static_cast<int>(frame - Time::FrameCount()));
  }

  template <class View>
  static bool Shown() {
    return !FindComponents(kTypeOf<View>).empty();
  }

  void Tap(KeyCode key) {
    for (const bool down : {true, false}) {
      Input::Inject(KeyEvent{key, down});
      game.RunFrames(1);
    }
  }

  /// The garage through its key and its buttons' functions, then each standard view for a moment.
  void OpenAndCloseViews(double from) {
    RunTo(from);
    Tap(KeyCode::G);
    RunTo(from + 3);
    EXPECT_TRUE(Shown<ColorBoard>()) << "the garage";
    game.Lua(
        "local Garage = require 'Logic.Garage' Garage.Pick(0.3, 0.8, 0.9) Garage.NextWheels() Garage.NextBumper()");
    RunTo(from + 5);
    Tap(KeyCode::G);
    game.Lua("MessageView.CreateView('A long run')");
    RunTo(from + 7);
    EXPECT_TRUE(Shown<MessageView>());
    game.Lua("UIView.UIManager.Instance:Clear(2)");
    game.Lua("LoadingView.CreateView(function() end)");
    RunTo(from + 9);
    EXPECT_TRUE(Shown<LoadingView>());
    game.Lua("UIView.UIManager.Instance:Clear(1)");
    game.Lua("UIView.responsePanel.OpenLoading(false, 0)");
    RunTo(from + 10);
    EXPECT_TRUE(Shown<responsePanel>());
    game.Lua("UIView.responsePanel.HideLoading()");
  }

  Footprint Measure(int minute, const char* where) {
    const Footprint figures = Footprint::Measure(game);
    fmt::print("minute {:2} ({:7}): {}\n", minute, where, figures.ToString());
    return figures;
  }

  /// A minute: the drive, with the garage and the views, then the other scene.
  void RunMinute() {
    const int minute = minutes_done + 1;
    minute_start = Time::FrameCount();
    OpenAndCloseViews(20);  // after the headless tour's own call at the garage
    RunTo(45);
    driving.push_back(Measure(minute, "driving"));
    game.Lua("LongRun.Leave('Away')");
    RunTo(60);
    away.push_back(Measure(minute, "away"));
    minutes_done = minute;
    game.Lua("LongRun.Drive('Drive')");
    ASSERT_TRUE(game.RunUntil([this] { return Driving(); }));
  }

  const int minutes;
  UiGame game;
  long minute_start = 0;
  int minutes_done = 0;
  std::vector<Footprint> driving, away;
};

void ExpectNoMoreThan(const Footprint& later, const Footprint& settled, int minute) {
  EXPECT_LE(later.objects, settled.objects + kObjectSlack) << "minute " << minute;
  EXPECT_LE(later.bundles, settled.bundles) << "minute " << minute;
  EXPECT_LE(later.script_references, settled.script_references + kReferenceSlack) << "minute " << minute;
  EXPECT_LE(later.script_kib, settled.script_kib + kScriptHeapSlackKib) << "minute " << minute;
  if (kResidentSetIsTheGames) {
    EXPECT_LE(later.resident_kib, settled.resident_kib + kResidentSlackKib) << "minute " << minute;
  }
}

TEST_F(LongRun, WhatTheGameHoldsStaysFlatWhileViewsOpenAndCloseAndTheDriveIsLeftAndBegunAgain) {
  game.Launch();
  ASSERT_TRUE(game.RunUntil([this] { return Driving(); }));
  while (minutes_done < minutes && !HasFatalFailure()) RunMinute();
  ASSERT_EQ(minutes_done, minutes);

  // In the other scene nothing of the drive is left, so there the figures should hardly move at all; on the road
  // they follow the streamed world and the traffic, which are much the same at the same time into each drive.
  for (int minute = kSettledMinute + 1; minute <= minutes; ++minute) {
    ExpectNoMoreThan(away[minute - 1], away[kSettledMinute - 1], minute);
    EXPECT_LE(driving[minute - 1].script_references, driving[kSettledMinute - 1].script_references + kReferenceSlack)
        << "minute " << minute;
  }
  EXPECT_LT(away.back().objects, driving.back().objects) << "the drive's objects went with its scene";
  EXPECT_EQ(game.Logged("The drive ends"), 0);
}

}  // namespace
}  // namespace ostrada

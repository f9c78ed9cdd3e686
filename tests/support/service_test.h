#pragma once

#include <gmock/gmock.h>

#include "desktop/loopback_server.h"
#include "platform/singleton.h"
#include "support/game.h"
#include "support/wait.h"

namespace ostrada {

/// A game with its loopback server, whose scripts have `note(value)` to tell the test what reached them.
class ServiceTest : public testing::Test, public Game {
 protected:
  explicit ServiceTest(GameOptions options = {}) : Game(std::move(options)) {
    Lua("notes = {} function note(value) notes[#notes + 1] = tostring(value) end");
  }

  /// The notes since the last call, with spaces between.
  std::string TakeNotes() { return Lua<std::string>("local taken = notes notes = {} return table.concat(taken, ' ')"); }

  /// The same, after running frames until there are `count`.
  std::string AwaitNotes(int count) {
    EXPECT_TRUE(RunUntil(fmt::format("#notes >= {}", count)));
    return TakeNotes();
  }

  LoopbackServer& server = Singleton<LoopbackServer>();
};

}  // namespace ostrada

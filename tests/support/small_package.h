#pragma once

#include <map>
#include <string>

#include "support/game.h"

namespace ostrada {

/// The least that the game's own start needs, with `more` laid over it. Its `Game.OnInitOK` sets the global `ready`.
GameOptions SmallPackage(std::map<std::string, std::string> more = {});

/// Launches the game, and runs frames until the scripts have taken over or the start has failed; true for the former.
bool StartUp(Game& game);

}  // namespace ostrada

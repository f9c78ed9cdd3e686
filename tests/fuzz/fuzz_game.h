#pragma once

#include <memory>

#include "support/game.h"

namespace ostrada {

/// The one game of a target, made when first asked for. The process's statics (the bundles' pools among them) outlive
/// it only when it ends before `exit`: the replay ends it through `FuzzTargetEnd`, while under libFuzzer it is left to
/// the end of the process.
inline std::unique_ptr<Game>& FuzzGameSlot() {
  static auto* slot = new std::unique_ptr<Game>;
  return *slot;
}

inline Game& FuzzGame() {
  if (!FuzzGameSlot()) FuzzGameSlot() = std::make_unique<Game>();
  return *FuzzGameSlot();
}

}  // namespace ostrada

/// Emitted although nothing here calls it: the replay only asks whether it is there, and would find nothing to call, so
/// the game and its temporary folder would outlive the process.
extern "C" [[gnu::used]] inline void FuzzTargetEnd() {
  if (ostrada::FuzzGameSlot()) ostrada::FuzzGameSlot()->TakeUncaught();
  ostrada::FuzzGameSlot().reset();
}

#pragma once

#include <cstddef>
#include <string>

namespace ostrada {

class Game;

/// What the running game holds, to be compared over a long run. Measuring collects the scripts' garbage first, so
/// that only what is still referred to counts.
struct Footprint {
  std::size_t resident_kib = 0;       ///< The process's resident set.
  std::size_t objects = 0;            ///< Engine objects: scene objects, components and assets.
  std::size_t bundles = 0;            ///< Loaded by the shared bundle manager.
  std::size_t script_references = 0;  ///< Script values that native code holds.
  std::size_t script_kib = 0;         ///< The scripts' heap.

  static Footprint Measure(Game& game);

  /// One line of figures, as a long run reports them.
  std::string ToString() const;

  /// How far the process's resident set has risen above where it stood at the last call, in KiB: so a test can tell
  /// what a step took at its peak, even when it freed that again.
  static std::size_t RiseSinceLastKib();
};

}  // namespace ostrada

#pragma once

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "support/game.h"

namespace ostrada {

/// Runs a few frames, for a change of volume to settle, and gives the largest sample that the last one mixed.
inline float Loudness(Game& game) {
  game.RunFrames(4);
  float loudest = 0;
  for (const float sample : AudioListener::LastMix()) loudest = std::max(loudest, std::abs(sample));
  return loudest;
}

}  // namespace ostrada

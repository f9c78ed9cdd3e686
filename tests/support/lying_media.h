#pragma once

#include <cstdint>

#include "platform/bytes.h"

namespace ostrada {

/// A real mp4 of a few hundred bytes (tests/data/upright.mp4) whose one track is made to claim that many one-byte
/// samples, all in its one chunk, as a damaged or hostile one may.
Bytes ClaimingSamples(std::uint32_t samples);

}  // namespace ostrada

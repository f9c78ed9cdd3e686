#pragma once

#include <cstdint>

#include "platform/bytes.h"

namespace ostrada {

/// Where a file keeps its movie box, which holds the tables: in plain sight, or where a reader that looks for the
/// tables by their names does not see them, though the demuxer still reads them from there.
enum class MovieBox {
  Plain,
  InFreeBox,   ///< a "free" box, which the demuxer reads as the movie when the file has no other
  Compressed,  ///< a "cmov" box, whose zlib stream the demuxer inflates and reads as the movie
};

/// A real mp4 of a few hundred bytes (tests/data/upright.mp4) whose one track is made to claim that many one-byte
/// samples, all in its one chunk, as a damaged or hostile one may.
Bytes ClaimingSamples(std::uint32_t samples, MovieBox movie = MovieBox::Plain);

}  // namespace ostrada

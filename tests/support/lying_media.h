#pragma once

#include <cstdint>
#include <string_view>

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

/// The same file where only one table claims that many samples: "stsz", "stts" or "stsc" of its track, or "trun", of
/// a fragment that follows the movie.
Bytes ClaimingSamplesIn(std::string_view table, std::uint32_t samples);

/// The file of `ClaimingSamples(samples)`, whose track plays its samples over again in each of `edits` edits.
Bytes ReplayingSamples(std::uint32_t samples, std::uint32_t edits);

}  // namespace ostrada

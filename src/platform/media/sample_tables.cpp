#include "platform/media/sample_tables.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace ostrada {
namespace {

constexpr std::size_t kHeader = 8, kLargeHeader = 16, kFullBox = 4;

std::uint64_t BigEndian(ByteView bytes, std::size_t at, std::size_t width) {
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < width; ++i) number = number << 8 | bytes[at + i];
  return number;
}

/// Saturates rather than wraps, since the claims are the file's.
std::uint64_t Times(std::uint64_t a, std::uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }
std::uint64_t Plus(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

/// A box's body as the demuxer reads it: a size of 0 runs to the end of what holds it, 1 is followed by a 64-bit
/// size, and a size past the end is cut there.
std::optional<ByteView> BodyOf(ByteView holder, std::size_t start) {
  if (start + kHeader > holder.size()) return std::nullopt;
  std::uint64_t size = BigEndian(holder, start, 4);
  std::size_t header = kHeader;
  if (size == 1) {
    if (start + kLargeHeader > holder.size()) return std::nullopt;
    size = BigEndian(holder, start + kHeader, 8);
    header = kLargeHeader;
  }
  size = size == 0 ? holder.size() - start : std::min<std::uint64_t>(size, holder.size() - start);
  if (size < header) return std::nullopt;
  return holder.subspan(start + header, size - header);
}

/// What one track's tables claim. The index takes the most samples that any of them claims, once for each edit.
struct Track {
  std::uint64_t sized = 0, timed = 0, chunks = 0, edits = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;  // first chunk from 1, samples in each chunk

  std::uint64_t Claim() const {
    std::uint64_t chunked = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const std::uint64_t end = i + 1 < runs.size() ? std::min(runs[i + 1].first, chunks + 1) : chunks + 1;
      if (end > runs[i].first) chunked = Plus(chunked, Times(end - runs[i].first, runs[i].second));
    }
    return Times(std::max({sized, timed, chunked}), std::max<std::uint64_t>(edits, 1));
  }
};

/// The entries of a full box's table, which follow its count; those that the body does not hold are not read.
template <class Entry>
void ForEachEntry(ByteView body, std::size_t count_at, std::size_t entry_size, Entry&& entry) {
  if (count_at + 4 > body.size()) return;
  const std::uint64_t count = std::min(BigEndian(body, count_at, 4), (body.size() - count_at - 4) / entry_size);
  for (std::uint64_t i = 0; i < count; ++i) entry(count_at + 4 + i * entry_size);
}

void Read(std::string_view type, ByteView body, std::vector<Track>& tracks, std::uint64_t& fragments) {
  Track& track = tracks.back();
  const auto field = [&](std::size_t at) { return at + 4 <= body.size() ? BigEndian(body, at, 4) : 0; };
  if (type == "trak") {
    tracks.emplace_back();
  } else if (type == "stsz" || type == "stz2") {
    track.sized = field(kFullBox + 4);
  } else if (type == "stts") {
    ForEachEntry(body, kFullBox, 8, [&](std::size_t at) { track.timed = Plus(track.timed, field(at)); });
  } else if (type == "stsc") {
    track.runs.clear();
    ForEachEntry(body, kFullBox, 12, [&](std::size_t at) { track.runs.emplace_back(field(at), field(at + 4)); });
  } else if (type == "stco" || type == "co64") {
    track.chunks = std::min(field(kFullBox), (body.size() - std::min(body.size(), kFullBox + 4)) / 4);
  } else if (type == "elst") {
    track.edits = std::min(field(kFullBox), (body.size() - std::min(body.size(), kFullBox + 4)) / 12);
  } else if (type == "trun") {
    fragments = Plus(fragments, field(kFullBox));
  }
}

constexpr std::array<std::string_view, 9> kTables = {"trak", "stsz", "stz2", "stts", "stsc",
                                                     "stco", "co64", "elst", "trun"};
// A "free" box is read as the movie when the file has no other, so it is not among these.
constexpr std::array<std::string_view, 3> kSkipped = {"mdat", "skip", "wide"};
// The demuxer inflates a compressed movie and reads the tables in it, which cannot be checked here.
constexpr std::string_view kCompressedMovie = "cmov";

}  // namespace

void CheckSampleTables(ByteView file) {
  std::vector<Track> tracks(1);
  std::uint64_t fragments = 0;
  for (std::size_t start = 0; const std::optional<ByteView> box = BodyOf(file, start);) {
    const std::string_view type = AsText(file.subspan(start + 4, 4));
    const std::size_t end = box->data() + box->size() - file.data();
    if (std::ranges::find(kSkipped, type) == kSkipped.end()) {
      // Every box of a table's type among the metadata, however it is nested: the demuxer reads them all.
      const ByteView area = file.subspan(start, end - start);
      for (std::size_t at = 4; at + 4 <= area.size(); ++at) {
        const std::string_view tag = AsText(area.subspan(at, 4));
        const bool table = std::ranges::find(kTables, tag) != kTables.end();
        if (!table && tag != kCompressedMovie) continue;
        const std::optional<ByteView> body = BodyOf(area, at - 4);
        if (!body) continue;
        if (!table) throw Error("the media file is refused: its tables are compressed, so what they claim is unknown");
        Read(tag, *body, tracks, fragments);
      }
    }
    start = end;
  }
  std::uint64_t claimed = fragments;
  for (const Track& track : tracks) claimed = Plus(claimed, track.Claim());
  if (claimed > file.size()) {
    throw Error("the media file is damaged: its tables claim {} samples in {} bytes", claimed, file.size());
  }
}

}  // namespace ostrada

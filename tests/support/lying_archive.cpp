/*
 * Overwrites the uncompressed size that a zip archive declares for one entry and leaves its data
 * and checksum alone. WithDeclaredSize works on its own copy and patches the central directory
 * first, since that pass shows whether exactly one entry has the name; the local header follows.
 */
#include "support/lying_archive.h"

#include <algorithm>
#include <array>

#include "platform/error.h"

namespace ostrada {
namespace {

/// Where a header of one kind keeps its fields, from its start.
struct HeaderKind {
  std::array<std::uint8_t, 4> signature;
  std::size_t size_at, name_length_at, name_at;
};

constexpr HeaderKind kLocalHeader{{'P', 'K', 3, 4}, 22, 26, 30};
constexpr HeaderKind kCentralHeader{{'P', 'K', 1, 2}, 24, 28, 46};

// Reads from the highest byte down, as zip stores the lowest first: the bytes 2, 1 give 1 * 256 +
// 2 = 258.
std::uint32_t Little(const Bytes& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

/// How many headers of the kind name the entry.
int Rewrite(Bytes& archive, const HeaderKind& kind, std::string_view entry, std::uint32_t size) {
  int found = 0;
  for (auto at = archive.begin();
       (at = std::search(at, archive.end(), kind.signature.begin(), kind.signature.end())) != archive.end(); ++at) {
    const std::size_t start = at - archive.begin();
    // Later hits lie even nearer to the end, so none of them could fit either.
    if (start + kind.name_at > archive.size()) break;
    const std::size_t name_length = Little(archive, start + kind.name_length_at, 2);
    // A signature can also turn up by chance inside compressed data, where the length means
    // nothing; such a hit is passed over, not read beyond the end.
    if (start + kind.name_at + name_length > archive.size()) continue;
    if (std::string_view(reinterpret_cast<const char*>(&archive[start + kind.name_at]), name_length) != entry) continue;
    for (int i = 0; i < 4; ++i) archive[start + kind.size_at + i] = static_cast<std::uint8_t>(size >> (8 * i));
    ++found;
  }
  return found;
}

}  // namespace

Bytes WithDeclaredSize(Bytes archive, std::string_view entry, std::uint32_t size) {
  if (Rewrite(archive, kCentralHeader, entry, size) != 1) throw Error("the archive has no one entry {}", entry);
  Rewrite(archive, kLocalHeader, entry, size);
  return archive;
}

}  // namespace ostrada

/*
 * Reads counts and texts out of a byte buffer and writes such texts back. A text stands behind its
 * length, which takes one to five bytes of seven bits each, the lowest first, with the high bit
 * set while more follow.
 */
#include "platform/byte_reader.h"

#include "platform/error.h"

namespace ostrada {
namespace {

constexpr int kBitsPerGroup = 7;
constexpr int kMostGroups = 5;
constexpr std::uint8_t kMoreFollows = 0x80;
constexpr std::uint8_t kGroupMask = 0x7F;

}  // namespace

std::size_t ByteReader::ReadCount(std::size_t item_size) {
  const auto count = Read<std::int32_t>();
  // The sign is tested first, because a negative count would turn into a huge unsigned one.
  if (count < 0 || static_cast<std::size_t>(count) * item_size > Remaining()) {
    throw Error("the count {} before byte {} does not fit the {} bytes that remain", count, position_, Remaining());
  }
  return count;
}

std::string_view ByteReader::ReadPrefixedText() {
  std::uint64_t length = 0;
  for (int group = 0; group < kMostGroups; ++group) {
    const auto byte = Read<std::uint8_t>();
    // The bytes 0xAC 0x02 give 0x2C | 2 << 7, which is 300.
    length |= static_cast<std::uint64_t>(byte & kGroupMask) << (group * kBitsPerGroup);
    if (!(byte & kMoreFollows)) return AsText(Take(length));
  }
  throw Error("the length of the text before byte {} is malformed", position_);
}

void ByteReader::ThrowTruncated(std::size_t wanted) const {
  throw Error("{} bytes are needed at byte {}, but only {} remain", wanted, position_, Remaining());
}

void AppendPrefixedText(Bytes& out, std::string_view text) {
  std::size_t length = text.size();
  // A length of 300 pushes 0xAC here and leaves 2 for the last byte.
  for (; length > kGroupMask; length >>= kBitsPerGroup) out.push_back((length & kGroupMask) | kMoreFollows);
  out.push_back(length);
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace ostrada

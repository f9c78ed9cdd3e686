#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "platform/bytes.h"

namespace ostrada {

/// Hands out a fuzz input piece by piece, to targets that make several choices from one input. Past its end it gives
/// zeros and empty pieces.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

  bool Empty() const { return bytes_.empty(); }

  std::uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const std::uint8_t byte = bytes_.front();
    bytes_ = bytes_.subspan(1);
    return byte;
  }

  /// One of `count` choices.
  std::size_t Choice(std::size_t count) {
    const std::size_t wide = Byte() << 8 | Byte();
    return count == 0 ? 0 : wide % count;
  }

  /// At most `longest` bytes, up to the next 0xFF or the end.
  ByteView Piece(std::size_t longest = 256) {
    const auto end = std::find(bytes_.begin(), bytes_.begin() + std::min(longest, bytes_.size()), 0xFF);
    const ByteView piece(bytes_.begin(), end);
    bytes_ = bytes_.subspan(std::min(bytes_.size(), piece.size() + 1));
    return piece;
  }
  std::string_view TextPiece(std::size_t longest = 256) { return AsText(Piece(longest)); }

  ByteView Rest() { return std::exchange(bytes_, ByteView()); }

 private:
  ByteView bytes_;
};

/// A property that the target checks beyond "no crash": one that fails aborts, so the fuzzer keeps the input.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fails: %s\n", property);
  std::abort();
}

}  // namespace ostrada

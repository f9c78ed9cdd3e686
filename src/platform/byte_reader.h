#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

#include "platform/bytes.h"

namespace ostrada {

/// Reads little-endian fields from bytes that it does not own and does not trust: reading past the end is an error.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }

  ByteView Take(std::size_t count) {
    if (count > Remaining()) ThrowTruncated(count);
    position_ += count;
    return bytes_.subspan(position_ - count, count);
  }

  template <class Number>
  Number Read() {
    static_assert(std::is_arithmetic_v<Number> && std::endian::native == std::endian::little);
    Number number;
    std::memcpy(&number, Take(sizeof number).data(), sizeof number);
    return number;
  }

  /// A 32-bit count of items that each take at least `item_size` of the bytes that remain.
  std::size_t ReadCount(std::size_t item_size = 1);

  /// UTF-8 behind its byte count, which is written seven bits to a byte, lowest first.
  std::string_view ReadPrefixedText();

 private:
  [[noreturn]] void ThrowTruncated(std::size_t wanted) const;

  ByteView bytes_;
  std::size_t position_ = 0;
};

/// The writing side of `ByteReader::Read`.
template <class Number>
void AppendNumber(Bytes& out, Number number) {
  static_assert(std::is_arithmetic_v<Number>);
  out.resize(out.size() + sizeof number);
  std::memcpy(out.data() + out.size() - sizeof number, &number, sizeof number);
}

/// The writing side of `ByteReader::ReadPrefixedText`.
void AppendPrefixedText(Bytes& out, std::string_view text);

}  // namespace ostrada

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_reader.h"

namespace ostrada {

/// The body of a socket frame, which scripts fill or read field by field. Writes append; reads start at the front.
/// Whole numbers and counts are little-endian, fractions big-endian. A read that fails is an error and consumes
/// nothing.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(Bytes data) : data_(std::move(data)) {}

  // The narrow ones keep the low bits of what they are given.
  void WriteByte(int value);
  void WriteShort(int value);
  void WriteInt(std::int32_t value);
  void WriteLong(std::int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  /// Behind a 2-byte count: more than 65,535 bytes are an error.
  void WriteString(std::string_view text);
  /// Behind a 4-byte count.
  void WriteBytes(const Bytes& bytes);
  void WriteBuffer(std::string_view bytes);

  int ReadByte();
  int ReadShort();  ///< Signed.
  std::int32_t ReadInt();
  std::int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  std::string ReadString();
  Bytes ReadBytes();
  /// `ReadBytes`, as a script's byte string.
  std::string ReadBuffer();

  Bytes ToBytes() const;
  /// The bytes it holds, read or not.
  std::size_t Size() const { return data_.size(); }

  /// Writes take effect at once, so this only checks that the buffer is open.
  void Flush() const;

  /// Forgets the content. Any later use is an error.
  void Close();

 private:
  template <class Number>
  void Write(Number number);

  /// Runs `read` over what has not been read, and steps over what it took.
  template <class Field>
  auto Read(Field read);

  void RequireOpen() const;

  Bytes data_;
  std::size_t read_position_ = 0;
  bool closed_ = false;
};

/// Appends the bytes behind their 2-byte little-endian count. More than 65,535 are an error.
void AppendShortCounted(Bytes& out, ByteView bytes);

}  // namespace ostrada

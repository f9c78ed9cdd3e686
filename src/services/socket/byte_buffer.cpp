/*
 * Turns values into the bytes of a socket frame's body and back. Writes append to `data_`; reads
 * run a field function over what lies behind `read_position_`, which then moves on by what the
 * field took. Both work on the same bytes, so a buffer can be read from the front while it is
 * still being filled. Reading and writing need an open buffer, and `Close` ends both for good.
 * `AppendShortCounted` also gives the socket client the length in front of a whole frame.
 */
#include "services/socket/byte_buffer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/describe.h"

namespace ostrada {
namespace {

/// The same bytes in the opposite order.
template <class To, class From>
To Reversed(From value) {
  // Whole numbers are written little-endian, so a fraction turned round beforehand comes out
  // big-endian: 1.0f is 0x3F800000, becomes 0x0000803F and is written as 3F 80 00 00. `bit_cast`
  // compiles only if `To` is as large as `From`.
  auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof value>>(value);
  std::ranges::reverse(bytes);
  return std::bit_cast<To>(bytes);
}

template <class Number>
Number NumberField(ByteReader& reader) {
  return reader.Read<Number>();
}

// The inner read runs first and moves the reader past the count, so `Take` starts at the text. The
// result is a view, which the caller must copy before the buffer changes.
ByteView TextField(ByteReader& reader) { return reader.Take(reader.Read<std::uint16_t>()); }

ByteView BytesField(ByteReader& reader) { return reader.Take(reader.ReadCount()); }

}  // namespace

void AppendShortCounted(Bytes& out, ByteView bytes) {
  constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();
  // Checked before anything is appended, so a refusal leaves `out` as it was. The text "abc"
  // becomes 03 00 61 62 63.
  if (bytes.size() > kMaxCount) throw Error("{} bytes are too many: a frame or text holds {}", bytes.size(), kMaxCount);
  AppendNumber(out, static_cast<std::uint16_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

template <class Number>
void ByteBuffer::Write(Number number) {
  // The type of `number` decides how many bytes are appended, which is why the narrow writers cast
  // first.
  RequireOpen();
  AppendNumber(data_, number);
}

template <class Field>
auto ByteBuffer::Read(Field read) {
  // Has to come before the subspan: `Close` empties `data_` but leaves `read_position_`, which
  // could then lie past the end.
  RequireOpen();
  ByteReader reader(ByteView(data_).subspan(read_position_));
  const auto value = read(reader);
  // Reached only if `read` did not throw, so a failed read can be tried again from the start of
  // its field. With 05 00 02 00 68 69, `ReadShort` gives 5 and moves to 2, then `ReadString` gives
  // "hi" and moves to 6.
  read_position_ += reader.Position();
  return value;
}

void ByteBuffer::WriteByte(int value) { Write(static_cast<std::uint8_t>(value)); }
// What goes in unsigned comes back signed: 40000 is stored as 40 9C, and `ReadShort` makes -25536
// of it.
void ByteBuffer::WriteShort(int value) { Write(static_cast<std::uint16_t>(value)); }
void ByteBuffer::WriteInt(std::int32_t value) { Write(value); }
void ByteBuffer::WriteLong(std::int64_t value) { Write(value); }
void ByteBuffer::WriteFloat(float value) { Write(Reversed<std::uint32_t>(value)); }
void ByteBuffer::WriteDouble(double value) { Write(Reversed<std::uint64_t>(value)); }

void ByteBuffer::WriteString(std::string_view text) {
  // The text goes into `data_` without passing through `Write`, so the check is made here.
  RequireOpen();
  AppendShortCounted(data_, AsBytes(text));
}

void ByteBuffer::WriteBytes(const Bytes& bytes) { WriteBuffer(AsText(bytes)); }

void ByteBuffer::WriteBuffer(std::string_view bytes) {
  // `WriteInt` also makes the open check, so a closed buffer raises before the insert below.
  WriteInt(static_cast<std::int32_t>(bytes.size()));
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

int ByteBuffer::ReadByte() { return Read(NumberField<std::uint8_t>); }
int ByteBuffer::ReadShort() { return Read(NumberField<std::int16_t>); }
std::int32_t ByteBuffer::ReadInt() { return Read(NumberField<std::int32_t>); }
std::int64_t ByteBuffer::ReadLong() { return Read(NumberField<std::int64_t>); }
// Takes the four bytes as a little-endian integer and turns them round, which undoes `WriteFloat`.
float ByteBuffer::ReadFloat() { return Reversed<float>(ReadInt()); }
double ByteBuffer::ReadDouble() { return Reversed<double>(ReadLong()); }
std::string ByteBuffer::ReadString() { return std::string(AsText(Read(TextField))); }
// The namespace is needed: inside the class a plain `ToBytes` names the member, which takes no
// argument.
Bytes ByteBuffer::ReadBytes() { return ostrada::ToBytes(ReadBuffer()); }
std::string ByteBuffer::ReadBuffer() { return std::string(AsText(Read(BytesField))); }

Bytes ByteBuffer::ToBytes() const {
  RequireOpen();
  // A copy, so `NetworkManager::SendMessage` can close the buffer while the bytes are still on
  // their way.
  return data_;
}

void ByteBuffer::Flush() const { RequireOpen(); }

// Makes no open check, so closing twice does no harm.
void ByteBuffer::Close() {
  data_ = Bytes();
  closed_ = true;
}

void ByteBuffer::RequireOpen() const {
  if (closed_) throw Error("the ByteBuffer is closed");
}

void Describe(TypeBuilder<ByteBuffer>& type) {
  type.About("The body of a socket frame, which scripts write field by field or read from the front.")
      .Constructor()
      .Constructor<Bytes>()
      .Parameters("data")
      .Note("A buffer to read data from.")
      .Method("WriteByte", &ByteBuffer::WriteByte)
      .Parameters("value")
      .Note("Keeps the low 8 bits.")
      .Method("WriteShort", &ByteBuffer::WriteShort)
      .Parameters("value")
      .Note("2 bytes, little-endian, of the low 16 bits.")
      .Method("WriteInt", &ByteBuffer::WriteInt)
      .Parameters("value")
      .Note("4 bytes, little-endian.")
      .Method("WriteLong", &ByteBuffer::WriteLong)
      .Parameters("value")
      .Note("8 bytes, little-endian.")
      .Method("WriteFloat", &ByteBuffer::WriteFloat)
      .Parameters("value")
      .Note("4 bytes, big-endian, unlike the whole numbers: 1.0 is 3F 80 00 00.")
      .Method("WriteDouble", &ByteBuffer::WriteDouble)
      .Parameters("value")
      .Note("8 bytes, big-endian, unlike the whole numbers.")
      .Method("WriteString", &ByteBuffer::WriteString)
      .Parameters("text")
      .Note("UTF-8 behind a 2-byte little-endian count of bytes; more than 65,535 bytes raise.")
      .Method("WriteBytes", &ByteBuffer::WriteBytes)
      .Parameters("bytes")
      .Note("Behind a 4-byte little-endian count.")
      .Method("WriteBuffer", &ByteBuffer::WriteBuffer)
      .Parameters("bytes")
      .Note("The same as WriteBytes, for a script's byte string.")
      .Method("ReadByte", &ByteBuffer::ReadByte)
      .Note("0 to 255. A read past the end, like every read, raises and takes nothing.")
      .Method("ReadShort", &ByteBuffer::ReadShort)
      .Note("Signed: -32,768 to 32,767.")
      .Method("ReadInt", &ByteBuffer::ReadInt)
      .Method("ReadLong", &ByteBuffer::ReadLong)
      .Method("ReadFloat", &ByteBuffer::ReadFloat)
      .Note("Big-endian, as WriteFloat writes it.")
      .Method("ReadDouble", &ByteBuffer::ReadDouble)
      .Note("Big-endian, as WriteDouble writes it.")
      .Method("ReadString", &ByteBuffer::ReadString)
      .Method("ReadBytes", &ByteBuffer::ReadBytes)
      .Method("ReadBuffer", &ByteBuffer::ReadBuffer)
      .Note("ReadBytes, as a script's byte string.")
      .Method("ToBytes", &ByteBuffer::ToBytes)
      .Note("All that was written, or given to New, however much has been read.")
      .Method("Flush", &ByteBuffer::Flush)
      .Note("Writes take effect at once: this only raises when the buffer is closed.")
      .Method("Close", &ByteBuffer::Close)
      .Note("Drops the content; any later read or write raises \"the ByteBuffer is closed\".");
}
OSTRADA_REGISTER(ByteBuffer);

}  // namespace ostrada

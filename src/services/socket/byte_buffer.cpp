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
  auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof value>>(value);
  std::ranges::reverse(bytes);
  return std::bit_cast<To>(bytes);
}

template <class Number>
Number NumberField(ByteReader& reader) {
  return reader.Read<Number>();
}

ByteView TextField(ByteReader& reader) { return reader.Take(reader.Read<std::uint16_t>()); }

ByteView BytesField(ByteReader& reader) { return reader.Take(reader.ReadCount()); }

}  // namespace

void AppendShortCounted(Bytes& out, ByteView bytes) {
  constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();
  if (bytes.size() > kMaxCount) throw Error("{} bytes are too many: a frame or text holds {}", bytes.size(), kMaxCount);
  AppendNumber(out, static_cast<std::uint16_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

template <class Number>
void ByteBuffer::Write(Number number) {
  RequireOpen();
  AppendNumber(data_, number);
}

template <class Field>
auto ByteBuffer::Read(Field read) {
  RequireOpen();
  ByteReader reader(ByteView(data_).subspan(read_position_));
  const auto value = read(reader);
  read_position_ += reader.Position();
  return value;
}

void ByteBuffer::WriteByte(int value) { Write(static_cast<std::uint8_t>(value)); }
void ByteBuffer::WriteShort(int value) { Write(static_cast<std::uint16_t>(value)); }
void ByteBuffer::WriteInt(std::int32_t value) { Write(value); }
void ByteBuffer::WriteLong(std::int64_t value) { Write(value); }
void ByteBuffer::WriteFloat(float value) { Write(Reversed<std::uint32_t>(value)); }
void ByteBuffer::WriteDouble(double value) { Write(Reversed<std::uint64_t>(value)); }

void ByteBuffer::WriteString(std::string_view text) {
  RequireOpen();
  AppendShortCounted(data_, AsBytes(text));
}

void ByteBuffer::WriteBytes(const Bytes& bytes) { WriteBuffer(AsText(bytes)); }

void ByteBuffer::WriteBuffer(std::string_view bytes) {
  WriteInt(static_cast<std::int32_t>(bytes.size()));
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

int ByteBuffer::ReadByte() { return Read(NumberField<std::uint8_t>); }
int ByteBuffer::ReadShort() { return Read(NumberField<std::int16_t>); }
std::int32_t ByteBuffer::ReadInt() { return Read(NumberField<std::int32_t>); }
std::int64_t ByteBuffer::ReadLong() { return Read(NumberField<std::int64_t>); }
float ByteBuffer::ReadFloat() { return Reversed<float>(ReadInt()); }
double ByteBuffer::ReadDouble() { return Reversed<double>(ReadLong()); }
std::string ByteBuffer::ReadString() { return std::string(AsText(Read(TextField))); }
Bytes ByteBuffer::ReadBytes() { return ostrada::ToBytes(ReadBuffer()); }
std::string ByteBuffer::ReadBuffer() { return std::string(AsText(Read(BytesField))); }

Bytes ByteBuffer::ToBytes() const {
  RequireOpen();
  return data_;
}

void ByteBuffer::Flush() const { RequireOpen(); }

void ByteBuffer::Close() {
  data_ = Bytes();
  closed_ = true;
}

void ByteBuffer::RequireOpen() const {
  if (closed_) throw Error("the ByteBuffer is closed");
}

void Describe(TypeBuilder<ByteBuffer>& type) {
  type.Constructor()
      .Constructor<Bytes>()
      .Method("WriteByte", &ByteBuffer::WriteByte)
      .Method("WriteShort", &ByteBuffer::WriteShort)
      .Method("WriteInt", &ByteBuffer::WriteInt)
      .Method("WriteLong", &ByteBuffer::WriteLong)
      .Method("WriteFloat", &ByteBuffer::WriteFloat)
      .Method("WriteDouble", &ByteBuffer::WriteDouble)
      .Method("WriteString", &ByteBuffer::WriteString)
      .Method("WriteBytes", &ByteBuffer::WriteBytes)
      .Method("WriteBuffer", &ByteBuffer::WriteBuffer)
      .Method("ReadByte", &ByteBuffer::ReadByte)
      .Method("ReadShort", &ByteBuffer::ReadShort)
      .Method("ReadInt", &ByteBuffer::ReadInt)
      .Method("ReadLong", &ByteBuffer::ReadLong)
      .Method("ReadFloat", &ByteBuffer::ReadFloat)
      .Method("ReadDouble", &ByteBuffer::ReadDouble)
      .Method("ReadString", &ByteBuffer::ReadString)
      .Method("ReadBytes", &ByteBuffer::ReadBytes)
      .Method("ReadBuffer", &ByteBuffer::ReadBuffer)
      .Method("ToBytes", &ByteBuffer::ToBytes)
      .Method("Flush", &ByteBuffer::Flush)
      .Method("Close", &ByteBuffer::Close);
}
OSTRADA_REGISTER(ByteBuffer);

}  // namespace ostrada

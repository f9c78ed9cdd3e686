// A socket frame's body as scripts take it apart, field by field, with writes between: a read past what is there,
// or any use after `Close`, is an `Error` that consumes nothing. The first bytes choose the steps; the rest is the
// body.

#include "services/socket/byte_buffer.h"

#include <functional>

#include "fuzz/fuzz_input.h"
#include "platform/error.h"

using namespace ostrada;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const ByteView steps = input.Piece(64);
  const ByteView body = input.Rest();
  ByteBuffer buffer(Bytes(body.begin(), body.end()));
  const std::function<void()> kSteps[] = {
      [&] { buffer.ReadByte(); },
      [&] { buffer.ReadShort(); },
      [&] { buffer.ReadInt(); },
      [&] { buffer.ReadLong(); },
      [&] { buffer.ReadFloat(); },
      [&] { buffer.ReadDouble(); },
      [&] { buffer.ReadString(); },
      [&] { buffer.ReadBytes(); },
      [&] { buffer.ReadBuffer(); },
      [&] { buffer.WriteByte(-1); },
      [&] { buffer.WriteShort(0x12345); },
      [&] { buffer.WriteInt(-2); },
      [&] { buffer.WriteLong(1); },
      [&] { buffer.WriteFloat(0.5f); },
      [&] { buffer.WriteDouble(-0.0); },
      [&] { buffer.WriteString("\xE8\xBD\xA6"); },
      [&] {
        buffer.WriteBytes({1, 2});
      },
      [&] { buffer.WriteBuffer(""); },
      [&] { buffer.Flush(); },
      [&] { buffer.Close(); },
  };
  bool closed = false;
  for (const std::uint8_t step : steps) {
    const std::size_t chosen = step % std::size(kSteps);
    const bool closing = chosen == std::size(kSteps) - 1;
    const Bytes before = closed ? Bytes() : buffer.ToBytes();
    try {
      kSteps[chosen]();
      Require(!closed || closing, "a closed buffer refuses every other use");
      closed = closed || closing;
    } catch (const Error&) {
      if (!closed) Require(buffer.ToBytes() == before, "a step that fails changes nothing");
    }
  }
  return 0;
}

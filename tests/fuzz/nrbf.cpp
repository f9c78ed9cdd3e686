// MS-NRBF, in the two streams that the world is made of: the objects of a tree ("object.bin") and the instanced
// roads ("road.bin"). The first byte chooses. A stream that cannot be read is an `Error`; one that can is written
// back and read again to the same bytes.

#include "fuzz/fuzz_input.h"
#include "platform/error.h"
#include "streaming/data/data_files.h"

using namespace ostrada;

namespace {

template <class Decode, class Encode>
void RoundTrip(ByteView stream, Decode decode, Encode encode) {
  Bytes written;
  try {
    written = encode(decode(stream));
  } catch (const Error&) {
    return;
  }
  Require(encode(decode(written)) == written, "what was read is written back in full");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ByteView stream(data + 1, size - 1);
  if (data[0] & 1) {
    RoundTrip(stream, DecodeRoads, [](const auto& groups) { return EncodeRoads(groups); });
  } else {
    RoundTrip(stream, DecodeObjects, [](const auto& tree) { return EncodeObjects(*tree); });
  }
  return 0;
}

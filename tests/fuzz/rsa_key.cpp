// An RSA key in its XML form, with a text to encrypt or decrypt, as scripts hand both to `Encryp`: the key up to the
// first 0xFF byte, the text after it. A key or text that does not serve is an `Error`.

#include "adverts/encryp.h"
#include "fuzz/fuzz_input.h"
#include "platform/error.h"

using namespace ostrada;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::string_view key = input.TextPiece(1 << 14);
  const std::string_view text = AsText(input.Rest());
  std::string encrypted;
  try {
    encrypted = Encryp::RSAEncrypt(text, key);
  } catch (const Error&) {
  }
  try {
    Encryp::RSADecrypt(encrypted.empty() ? text : encrypted, key);
  } catch (const Error&) {
  }
  return 0;
}

/*
 * Computes MD5 and SHA-1 digests with OpenSSL and turns bytes into hex or Base64 text and Base64
 * back into bytes. A Digest is made for one algorithm, fed in as many pieces as needed and
 * finished once.
 */
#include "platform/hash.h"

#include <memory>

#include <openssl/evp.h>

#include "platform/error.h"
#include "platform/files.h"

namespace ostrada {
namespace {

class Digest {
 public:
  explicit Digest(const EVP_MD* kind) {
    if (!context_ || !EVP_DigestInit(context_.get(), kind)) throw Error("{} is not available", EVP_MD_name(kind));
  }

  Digest& Add(ByteView bytes) {
    EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size());
    return *this;
  }

  // Finishing ends the context's use, so nothing may be added afterwards.
  Bytes Finish() {
    Bytes digest(EVP_MD_CTX_size(context_.get()));
    EVP_DigestFinal(context_.get(), digest.data(), nullptr);
    return digest;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

}  // namespace

Bytes Md5(ByteView bytes) { return Digest(EVP_md5()).Add(bytes).Finish(); }

Bytes Md5OfFile(const std::string& path) {
  Digest digest(EVP_md5());
  // Piece by piece gives the same digest as the whole at once, without holding the file in memory.
  Files::ReadInPieces(path, [&](ByteView piece) { digest.Add(piece); });
  return digest.Finish();
}

Bytes Sha1(ByteView bytes) { return Digest(EVP_sha1()).Add(bytes).Finish(); }

std::string ToHex(ByteView bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) text.append({kDigits[byte >> 4], kDigits[byte & 0xF]});
  return text;
}

std::string ToBase64(ByteView bytes) {
  // Each begun group of three bytes takes four digits: 4 bytes need (4 + 2) / 3 * 4 = 8.
  Bytes text((bytes.size() + 2) / 3 * 4 + 1);  // and a terminator
  text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
  return std::string(AsText(text));
}

Bytes FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  if (digits.empty()) return {};

  // The decoder takes a padding sign for a zero wherever it stands, and counts the padding as bytes.
  const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
  Bytes bytes(digits.size());
  const int length = EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), static_cast<int>(digits.size()));
  if (length <= 0 || digits.size() % 4 != 0 || digits.find('=') < digits.size() - padding) {
    throw Error("the text is not valid Base64");
  }
  // "QQ==" decodes to 3 bytes, and taking off 2 for the padding leaves the one byte 0x41.
  bytes.resize(length - padding);
  return bytes;
}

}  // namespace ostrada

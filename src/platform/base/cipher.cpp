/*
 * Encrypts and decrypts with AES in CBC mode and with RSA, through OpenSSL. The public functions
 * only choose a direction; RunAes and RunRsa do the work, the latter with a key that ReadRsaKey
 * builds from XML. The library's objects are held by Owned pointers, so that an error thrown by
 * Require halfway still frees them.
 */
#include "platform/cipher.h"

#include <memory>

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <pugixml.hpp>

#include "platform/error.h"
#include "platform/hash.h"

namespace ostrada {
namespace {

constexpr std::size_t kAesBlockSize = 16;
constexpr std::size_t kAes128KeySize = 16;
constexpr std::size_t kAes256KeySize = 32;

enum class Direction { Decrypt, Encrypt };

struct KeyPart {
  const char* element;
  const char* parameter;
  bool is_private;
};

// Pairs each XML element with OpenSSL's name for the same number.
constexpr KeyPart kKeyParts[] = {
    {"Modulus", OSSL_PKEY_PARAM_RSA_N, false},   {"Exponent", OSSL_PKEY_PARAM_RSA_E, false},
    {"D", OSSL_PKEY_PARAM_RSA_D, true},          {"P", OSSL_PKEY_PARAM_RSA_FACTOR1, true},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2, true},    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, true},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, true}, {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, true},
};

/// Turns a failed library call into an error with the library's reason.
void Require(bool succeeded) {
  if (succeeded) return;
  const char* reason = ERR_reason_error_string(ERR_get_error());
  // Only the oldest queued error was taken above. The others are dropped, so that a later failure
  // does not report a stale reason.
  ERR_clear_error();
  throw Error("the cipher failed: {}", reason ? reason : "no reason given");
}

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

template <class T>
Owned<T> Own(T* made, void (*free)(T*)) {
  // A null result is a failed call, so an Owned made here is never empty.
  Require(made != nullptr);
  return {made, free};
}

Bytes RunAes(Direction direction, ByteView input, ByteView key, ByteView vector) {
  if (key.size() != kAes128KeySize && key.size() != kAes256KeySize) {
    throw Error("an AES key has 16 or 32 bytes, not {}", key.size());
  }
  if (vector.size() != kAesBlockSize) throw Error("an initialisation vector has 16 bytes, not {}", vector.size());

  const auto context = Own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);  // freeing wipes the key
  const EVP_CIPHER* cipher = key.size() == kAes128KeySize ? EVP_aes_128_cbc() : EVP_aes_256_cbc();
  Require(EVP_CipherInit(context.get(), cipher, key.data(), vector.data(), direction == Direction::Encrypt));

  // Encrypting adds 1 to 16 bytes of padding: 16 bytes become 32, and an empty input becomes 16.
  // The spare room is cut off at the end.
  Bytes output(input.size() + kAesBlockSize);
  int length = 0;
  int last_length = 0;
  Require(EVP_CipherUpdate(context.get(), output.data(), &length, input.data(), static_cast<int>(input.size())));
  // The last block goes behind what the update wrote. When decrypting, the padding is checked
  // here, so a wrong key often shows only at this call, and it may by chance go unnoticed.
  Require(EVP_CipherFinal(context.get(), output.data() + length, &last_length));
  output.resize(length + last_length);
  return output;
}

Owned<EVP_PKEY> ReadRsaKey(std::string_view xml, bool with_private_parts) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) throw Error("the RSA key is not valid XML");

  const auto builder = Own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
  std::vector<Owned<BIGNUM>> numbers;  // the builder only points at them
  for (const KeyPart& part : kKeyParts) {
    // A public key is built from the modulus and exponent alone, even if the XML holds the private
    // parts too.
    if (part.is_private && !with_private_parts) continue;
    const Bytes bytes = FromBase64(document.child("RSAKeyValue").child_value(part.element));
    // A missing element reads as empty text, which decodes to no bytes and so ends here as well.
    if (bytes.empty()) throw Error("the RSA key lacks its {}{}", part.is_private ? "private part " : "", part.element);
    // The bytes are read as a big-endian number. BN_clear_free wipes it before freeing, since it
    // may be private.
    numbers.push_back(Own(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr), BN_clear_free));
    Require(OSSL_PARAM_BLD_push_BN(builder.get(), part.parameter, numbers.back().get()));
  }

  // This copies the numbers out of the builder, so they have to live until here.
  const auto parameters = Own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
  const auto context = Own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
  EVP_PKEY* key = nullptr;
  // These calls may report failure with a negative number, which would pass for true without the
  // comparison.
  Require(EVP_PKEY_fromdata_init(context.get()) > 0);
  // The result is not tested here: a key left null makes Own raise the error.
  EVP_PKEY_fromdata(context.get(), &key, with_private_parts ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, parameters.get());
  return Own(key, EVP_PKEY_free);
}

Bytes RunRsa(Direction direction, ByteView input, std::string_view key_xml) {
  const bool encrypt = direction == Direction::Encrypt;
  // Only decrypting asks for the private parts, so a public key is enough to encrypt.
  const auto key = ReadRsaKey(key_xml, !encrypt);
  const auto context = Own(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
  Require((encrypt ? EVP_PKEY_encrypt_init : EVP_PKEY_decrypt_init)(context.get()) > 0);
  // This padding takes at least 11 bytes: a 2048-bit key encrypts at most 245 bytes at once, and
  // gives 256.
  Require(EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0);

  Bytes output(EVP_PKEY_get_size(key.get()));
  // Goes in as the room in the output and comes back as the bytes written, which are fewer after
  // decrypting.
  std::size_t length = output.size();
  const auto run = encrypt ? EVP_PKEY_encrypt : EVP_PKEY_decrypt;
  Require(run(context.get(), output.data(), &length, input.data(), input.size()) > 0);
  output.resize(length);
  return output;
}

}  // namespace

Bytes AesEncrypt(ByteView plain, ByteView key, ByteView vector) {
  return RunAes(Direction::Encrypt, plain, key, vector);
}

Bytes AesDecrypt(ByteView encrypted, ByteView key, ByteView vector) {
  return RunAes(Direction::Decrypt, encrypted, key, vector);
}

Bytes RsaEncrypt(ByteView plain, std::string_view key_xml) { return RunRsa(Direction::Encrypt, plain, key_xml); }

Bytes RsaDecrypt(ByteView encrypted, std::string_view private_key_xml) {
  return RunRsa(Direction::Decrypt, encrypted, private_key_xml);
}

}  // namespace ostrada

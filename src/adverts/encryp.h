#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace ostrada {

/// The formats in which scripts protect texts and bytes. Any thread. Where a function has a text form, the encrypted
/// side is Base64, and decrypting a text that is not Base64 returns it unchanged. A cipher's failure is an error.
class Encryp {
 public:
  /// Marks data as encrypted.
  static constexpr std::string_view header = "AESEncrypt";

  // From the settings.
  static const std::string& key();          ///< The XOR key, and the default password.
  static const std::string& aes_key();      ///< The password format's initialisation vector, in Base64.
  static const std::string& aes_key_vec();  ///< The password format's salt, in Base64.
  static const std::string& proto_key();
  static const std::string& proto_iv();
  static const std::string& rsa_key();  ///< A public key.

  /// The header, then the bytes XOR `key`. Data that already has the header, or lacks it, is returned unchanged.
  static Bytes encrypt(ByteView bytes);
  static Bytes decrypt(ByteView bytes);
  static std::string encrypt(std::string_view text);
  static std::string decrypt(std::string_view text);

  static bool IsEncrypXOR(ByteView bytes) { return ExsitHeader(bytes); }
  static bool IsBase64(std::string_view text);

  static Bytes AddHeader(ByteView bytes);
  /// Fewer bytes than the header has are an error.
  static Bytes RemoveHeader(ByteView bytes);
  static bool ExsitHeader(ByteView bytes) { return ExsitHeader(AsText(bytes)); }
  static bool ExsitHeader(std::string_view text) { return text.starts_with(header); }

  /// The header, then AES-256 under a key derived from the password. Data that already has the header, or lacks it, is
  /// returned unchanged. Empty data or an empty password is an error.
  static Bytes AESEncrypt(ByteView bytes, std::string_view password = key());
  static Bytes AESDecrypt(ByteView bytes, std::string_view password = key());
  static std::string AESEncrypt(std::string_view text, std::string_view password = key());
  static std::string AESDecrypt(std::string_view text, std::string_view password = key());

  /// The same *without* the header.
  static Bytes AESEncryptHeader(ByteView bytes, std::string_view password = key());
  static Bytes AESDecryptHeader(ByteView bytes, std::string_view password = key());
  static std::string AESEncryptHeader(std::string_view text, std::string_view password = key());
  static std::string AESDecryptHeader(std::string_view text, std::string_view password = key());

  /// The password is cut, or filled with zeros, to 16 bytes. The vector must have 16.
  static std::string AESEncrypt128(std::string_view text, std::string_view password = proto_key(),
                                   std::string_view iv = proto_iv());
  static std::string AESDecrypt128(std::string_view text, std::string_view password = proto_key(),
                                   std::string_view iv = proto_iv());

  /// One block: the text is at most 11 bytes shorter than the modulus.
  static std::string RSAEncrypt(std::string_view text, std::string_view public_key = rsa_key());
  static std::string RSADecrypt(std::string_view text, std::string_view private_key = rsa_key());

  /// Logs a round trip through the AES-128 helpers.
  static void Test(ByteView unused);
};

}  // namespace ostrada

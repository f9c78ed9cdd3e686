/*
 * Encrypts and decrypts texts and bytes for scripts in four formats: a repeating XOR, AES under a
 * key derived from a password, AES-128 under a key used nearly as given, and RSA. The byte
 * overloads do the work for the first two, and their text overloads wrap them in Base64. A header
 * in front tells these two whether data is already encrypted, so data that needs no change passes
 * through. Keys, salt and initialisation vectors come from the settings at each call. The second
 * half binds all this to scripts and supplies the default arguments.
 */
#include "adverts/encryp.h"

#include "platform/cipher.h"
#include "platform/describe.h"
#include "platform/hash.h"
#include "platform/settings.h"

namespace ostrada {
namespace {

constexpr int kKeyIterations = 100;
// 32 bytes select AES-256, and the 16 below AES-128.
constexpr std::size_t kPasswordKeySize = 32;
constexpr std::size_t kProtocolKeySize = 16;
constexpr char kEmptyPlainText[] = "明文不得为空";
constexpr char kEmptyCipherText[] = "密文不得为空";

Bytes Joined(ByteView first, ByteView second) {
  Bytes joined(first.begin(), first.end());
  joined.insert(joined.end(), second.begin(), second.end());
  return joined;
}

Bytes Copy(ByteView bytes) { return {bytes.begin(), bytes.end()}; }

// Its own inverse, so encrypt and decrypt share it. The key repeats: with a key of 3 bytes, byte 4
// meets key byte 1. An empty key has to raise, as the remainder by its size would be undefined.
Bytes XorWithKey(Bytes bytes) {
  const std::string& key = Encryp::key();
  if (key.empty()) throw Error("the setting encryption.key is empty");
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
  return bytes;
}

/// PBKDF1 with SHA-1 gives 20 bytes. The other 12 come from repeating its last round with a "1" in front.
Bytes PasswordKey(std::string_view password) {
  // The password's bytes followed by the salt, which is the setting aes_key_vec.
  Bytes digest = Joined(AsBytes(password), FromBase64(Encryp::aes_key_vec()));
  // Starts at 1 and so hashes 99 times; the hundredth round is the first Sha1 on the next line.
  for (int round = 1; round < kKeyIterations; ++round) digest = Sha1(digest);
  // Two hashes of 20 bytes make 40, of which the resize keeps 32: the first whole and 12 bytes of
  // the second.
  Bytes key = Joined(Sha1(digest), Sha1(Joined(AsBytes("1"), digest)));
  key.resize(kPasswordKeySize);
  return key;
}

// Uses the password's bytes directly, without hashing: those after the sixteenth are dropped, and
// a shorter password is filled up with zeros.
Bytes ProtocolKey(std::string_view password) {
  Bytes key = ToBytes(password);
  key.resize(kProtocolKeySize);
  return key;
}

// Data is checked before the password, so when both are empty the complaint is about the data. The
// caller's text goes in as an argument, not as the format, so braces in it would do no harm.
void RequireInput(ByteView bytes, std::string_view complaint, std::string_view password) {
  if (bytes.empty()) throw Error("{}", complaint);
  if (password.empty()) throw Error("密钥不得为空");
}

// Turns the error for text that is not Base64 into an empty result. Other kinds of exception pass
// through.
std::optional<Bytes> TryFromBase64(std::string_view text) {
  try {
    return FromBase64(text);
  } catch (const Error&) {
    return std::nullopt;
  }
}

// Text that is not Base64 is taken as never encrypted and returned as it is, without calling
// `decrypt`. Errors from `decrypt` itself reach the caller, because only the decoding is inside
// the try.
template <class Decrypt>
std::string DecryptText(std::string_view text, Decrypt decrypt) {
  const std::optional<Bytes> bytes = TryFromBase64(text);
  return bytes ? std::string(AsText(decrypt(*bytes))) : std::string(text);
}

}  // namespace

// These six look the setting up at each call and return it by reference, so nothing is cached
// here.
const std::string& Encryp::key() { return Settings::Current().Text("encryption.key"); }
const std::string& Encryp::aes_key() { return Settings::Current().Text("encryption.aes_key"); }
const std::string& Encryp::aes_key_vec() { return Settings::Current().Text("encryption.aes_key_vec"); }
const std::string& Encryp::proto_key() { return Settings::Current().Text("encryption.proto_key"); }
const std::string& Encryp::proto_iv() { return Settings::Current().Text("encryption.proto_iv"); }
const std::string& Encryp::rsa_key() { return Settings::Current().Text("encryption.rsa_key"); }

// Encrypting twice is the same as encrypting once, because the result carries the header. Empty
// input gives the header alone.
Bytes Encryp::encrypt(ByteView bytes) { return IsEncrypXOR(bytes) ? Copy(bytes) : AddHeader(XorWithKey(Copy(bytes))); }

// The header must come off before the XOR: the key was applied from the first byte after it, and
// starting elsewhere would shift the key.
Bytes Encryp::decrypt(ByteView bytes) { return IsEncrypXOR(bytes) ? XorWithKey(RemoveHeader(bytes)) : Copy(bytes); }

std::string Encryp::encrypt(std::string_view text) { return ToBase64(encrypt(AsBytes(text))); }

std::string Encryp::decrypt(std::string_view text) {
  return DecryptText(text, [](ByteView bytes) { return decrypt(bytes); });
}

bool Encryp::IsBase64(std::string_view text) { return TryFromBase64(text).has_value(); }

Bytes Encryp::AddHeader(ByteView bytes) { return Joined(AsBytes(header), bytes); }

// Checks the length alone; callers here look for the header first. Exactly a header's length gives
// empty bytes.
Bytes Encryp::RemoveHeader(ByteView bytes) {
  if (bytes.size() < header.size()) throw Error("{} bytes cannot hold a header of {}", bytes.size(), header.size());
  return Copy(bytes.subspan(header.size()));
}

// The input is checked before the header, so an empty password raises even for data that would
// come back unchanged. The XOR format uses the same header, which therefore does not tell the two
// formats apart: the caller must know which one it holds.
Bytes Encryp::AESEncrypt(ByteView bytes, std::string_view password) {
  RequireInput(bytes, kEmptyPlainText, password);
  return ExsitHeader(bytes) ? Copy(bytes) : AddHeader(AESEncryptHeader(bytes, password));
}

Bytes Encryp::AESDecrypt(ByteView bytes, std::string_view password) {
  RequireInput(bytes, kEmptyCipherText, password);
  // Data that is nothing but the header is empty once it is removed, and AESDecryptHeader then
  // raises the complaint about empty cipher text.
  return ExsitHeader(bytes) ? AESDecryptHeader(RemoveHeader(bytes), password) : Copy(bytes);
}

std::string Encryp::AESEncrypt(std::string_view text, std::string_view password) {
  return ToBase64(AESEncrypt(AsBytes(text), password));
}

// The password is checked in the byte overload, so a text that is not Base64 comes back even when
// the password is empty.
std::string Encryp::AESDecrypt(std::string_view text, std::string_view password) {
  return DecryptText(text, [&](ByteView bytes) { return AESDecrypt(bytes, password); });
}

// Despite the name, no header is added or looked for. The key is derived anew at each call, and
// the setting aes_key serves as the initialisation vector, not as a key. Input is checked here
// too, because scripts can call this directly.
Bytes Encryp::AESEncryptHeader(ByteView bytes, std::string_view password) {
  RequireInput(bytes, kEmptyPlainText, password);
  return AesEncrypt(bytes, PasswordKey(password), FromBase64(aes_key()));
}

// Undoes AESEncryptHeader only with the same password and the same settings for salt and
// initialisation vector.
Bytes Encryp::AESDecryptHeader(ByteView bytes, std::string_view password) {
  RequireInput(bytes, kEmptyCipherText, password);
  return AesDecrypt(bytes, PasswordKey(password), FromBase64(aes_key()));
}

std::string Encryp::AESEncryptHeader(std::string_view text, std::string_view password) {
  return ToBase64(AESEncryptHeader(AsBytes(text), password));
}

std::string Encryp::AESDecryptHeader(std::string_view text, std::string_view password) {
  return DecryptText(text, [&](ByteView bytes) { return AESDecryptHeader(bytes, password); });
}

// This format has no header and no check for empty input, so encrypting a result again encrypts it
// a second time. The vector is passed on uncut, unlike the password.
std::string Encryp::AESEncrypt128(std::string_view text, std::string_view password, std::string_view iv) {
  return ToBase64(AesEncrypt(AsBytes(text), ProtocolKey(password), AsBytes(iv)));
}

// Decodes without DecryptText, so here a text that is not Base64 raises instead of coming back
// unchanged. RSADecrypt does the same.
std::string Encryp::AESDecrypt128(std::string_view text, std::string_view password, std::string_view iv) {
  return std::string(AsText(AesDecrypt(FromBase64(text), ProtocolKey(password), AsBytes(iv))));
}

std::string Encryp::RSAEncrypt(std::string_view text, std::string_view public_key) {
  return ToBase64(RsaEncrypt(AsBytes(text), public_key));
}

std::string Encryp::RSADecrypt(std::string_view text, std::string_view private_key) {
  return std::string(AsText(RsaDecrypt(FromBase64(text), private_key)));
}

// Leaves out password and vector, so both calls take the defaults, which must match for the round
// trip to work.
void Encryp::Test(ByteView) {
  constexpr std::string_view kSample = "adfadfadf9";
  const std::string encrypted = AESEncrypt128(kSample);
  Log::Info("原始明文 = {}", kSample);
  Log::Info("加密后整个字符串 ={}", encrypted);
  Log::Info("解密后字符串 = {}", AESDecrypt128(encrypted));
}

namespace {

// The default arguments are settings, which are not known yet when the class is described. So the binding fills them in
// at each call.

using Text = std::string_view;
using OptionalText = std::optional<Text>;

/// A password that is left out is the default one; one that is nil is missing.
template <Bytes (*kOnBytes)(ByteView, Text), std::string (*kOnText)(Text, Text)>
void AddPasswordMethod(TypeBuilder<Encryp>& type, std::string_view name, std::string_view note) {
  constexpr std::string_view kPasswordNote = "A nil or empty password raises \"密钥不得为空\": leave it out for key.";
  // Registers four overloads under one name: bytes or text, each with and without a password.
  // Separate overloads are what tells a password left out from one that is nil: the first reads
  // Encryp::key() when the script calls, while nil becomes an empty password, which RequireInput
  // refuses.
  type.StaticMethod(name, [](ByteView bytes) { return kOnBytes(bytes, Encryp::key()); })
      .Parameters("bytes")
      .Note(note)
      .StaticMethod(name, [](Text text) { return kOnText(text, Encryp::key()); })
      .Parameters("text")
      .Note("The same with a text's bytes; the encrypted side is Base64.")
      .StaticMethod(name, [](ByteView bytes, OptionalText password) { return kOnBytes(bytes, password.value_or("")); })
      .Parameters("bytes", "password")
      .Note(kPasswordNote)
      .StaticMethod(name, [](Text text, OptionalText password) { return kOnText(text, password.value_or("")); })
      .Parameters("text", "password")
      .Note(kPasswordNote);
}

// Here nil and an argument left out mean the same, unlike in AddPasswordMethod: both take the
// setting. An empty string counts as given and is not replaced.
template <auto kFunction>
std::string WithProtocolKey(Text text, OptionalText password, OptionalText iv) {
  return kFunction(text, password.value_or(Encryp::proto_key()), iv.value_or(Encryp::proto_iv()));
}

// The same rule for the RSA key, for both directions.
template <auto kFunction>
std::string WithRsaKey(Text text, OptionalText key) {
  return kFunction(text, key.value_or(Encryp::rsa_key()));
}

}  // namespace

void Describe(TypeBuilder<Encryp>& type) {
  // Calls that repeat a name add overloads, and Pick chooses the C++ one by its parameter type.
  // Defaults(nullptr) makes an omitted argument arrive as nil, which the With... wrappers turn
  // into the setting at the time of the call.
  type.About(
          "The formats in which scripts protect texts and bytes: XOR under a header, AES with a password, AES-128 and RSA.")
      .Constructor()
      .Note("An instance has nothing of its own: every member is static.")
      .Constant("header", Encryp::header)
      .Note("Marks the XOR and the password formats.")
      .StaticProperty("key", &Encryp::key)
      .Note("The XOR key, and the default password; from the settings, like the five below.")
      .StaticProperty("aes_key", &Encryp::aes_key)
      .Note("The password format's initialisation vector, in Base64.")
      .StaticProperty("aes_key_vec", &Encryp::aes_key_vec)
      .Note("The password format's salt, in Base64.")
      .StaticProperty("proto_key", &Encryp::proto_key)
      .Note("The AES-128 helpers' default key.")
      .StaticProperty("proto_iv", &Encryp::proto_iv)
      .Note("The AES-128 helpers' default initialisation vector.")
      .StaticProperty("rsa_key", &Encryp::rsa_key)
      .Note("The RSA helpers' default key: a public one, so RSADecrypt with it raises.")
      .StaticMethod("encrypt", Pick<ByteView>(&Encryp::encrypt))
      .Parameters("bytes")
      .Note("The header, then the bytes XOR key; bytes that have the header already come back unchanged.")
      .StaticMethod("encrypt", Pick<Text>(&Encryp::encrypt))
      .Parameters("text")
      .Note("The same with the text's bytes, in Base64.")
      .StaticMethod("decrypt", Pick<ByteView>(&Encryp::decrypt))
      .Parameters("bytes")
      .Note("Bytes without the header come back unchanged.")
      .StaticMethod("decrypt", Pick<Text>(&Encryp::decrypt))
      .Parameters("text")
      .Note("A text that is not Base64 comes back unchanged.")
      .StaticMethod("IsEncrypXOR", &Encryp::IsEncrypXOR)
      .Parameters("bytes")
      .Note("Whether the bytes start with the header.")
      .StaticMethod("IsBase64", &Encryp::IsBase64)
      .Parameters("text")
      .StaticMethod("AddHeader", &Encryp::AddHeader)
      .Parameters("bytes")
      .StaticMethod("RemoveHeader", &Encryp::RemoveHeader)
      .Parameters("bytes")
      .Note("The bytes after the first 10; fewer bytes raise.")
      .StaticMethod("ExsitHeader", Pick<ByteView>(&Encryp::ExsitHeader))
      .Parameters("bytes")
      .StaticMethod("ExsitHeader", Pick<Text>(&Encryp::ExsitHeader))
      .Parameters("text")
      .StaticMethod("AESEncrypt128", WithProtocolKey<Encryp::AESEncrypt128>, Defaults(nullptr, nullptr))
      .Parameters("text", "password", "iv")
      .Note(
          "In Base64. nil takes proto_key and proto_iv; the password is cut or filled to {} bytes, and iv must have {}.",
          kProtocolKeySize, kProtocolKeySize)
      .StaticMethod("AESDecrypt128", WithProtocolKey<Encryp::AESDecrypt128>, Defaults(nullptr, nullptr))
      .Parameters("text", "password", "iv")
      .Note("From Base64; nil takes proto_key and proto_iv.")
      .StaticMethod("RSAEncrypt", WithRsaKey<Encryp::RSAEncrypt>, Defaults(nullptr))
      .Parameters("text", "publicKey")
      .Note(
          "In Base64, in one block: the text may be 11 bytes shorter than the key's modulus. The key is XML; nil takes rsa_key.")
      .StaticMethod("RSADecrypt", WithRsaKey<Encryp::RSADecrypt>, Defaults(nullptr))
      .Parameters("text", "privateKey")
      .Note("From Base64; the key is XML, with its private part, or it raises.")
      .StaticMethod("Test", &Encryp::Test, Defaults(Bytes()))
      .Parameters("bytes")
      .Note("Logs a round trip through the AES-128 helpers; the bytes are not used.");
  // The same name stands twice because each template parameter has its own signature, which
  // selects the bytes overload for the first and the text overload for the second.
  AddPasswordMethod<Encryp::AESEncrypt, Encryp::AESEncrypt>(
      type, "AESEncrypt",
      "The header, then AES-256 under a key made from key; data with the header comes back unchanged, and empty data "
      "raises \"明文不得为空\".");
  AddPasswordMethod<Encryp::AESDecrypt, Encryp::AESDecrypt>(
      type, "AESDecrypt", "Data without the header comes back unchanged, and empty data raises \"密文不得为空\".");
  AddPasswordMethod<Encryp::AESEncryptHeader, Encryp::AESEncryptHeader>(
      type, "AESEncryptHeader", "As AESEncrypt, but without the header in front.");
  AddPasswordMethod<Encryp::AESDecryptHeader, Encryp::AESDecryptHeader>(type, "AESDecryptHeader",
                                                                        "As AESDecrypt, of data without the header.");
}
OSTRADA_REGISTER(Encryp);

}  // namespace ostrada

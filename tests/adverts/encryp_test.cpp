/*
 * Checks the ciphers that scripts call against fixed vectors, known keys and the openssl command.
 * Scripts run in a ServiceTest game and either leave notes for the test to compare or assert for
 * themselves. EncrypTest runs with the shipped keys, OwnKeys with others from the settings. The
 * two share the vector table: its rows have to match under the shipped keys, and its first one to
 * differ under the others.
 */
#include "adverts/encryp.h"

#include "platform/files.h"
#include "platform/hash.h"
#include "platform/text.h"
#include "support/service_test.h"
#include "support/temporary_folder.h"

namespace ostrada {
namespace {

using testing::HasSubstr;
using EncrypTest = ServiceTest;

TEST_F(EncrypTest, TheReferenceVectorsMatchInBothDirectionsFromScripts) {
  const std::string table = Files::ReadText(TestData("aes_vectors.tsv"));
  const std::vector<std::string_view> rows = SplitLines(table);
  // A table with just its heading would pass without a comparison.
  ASSERT_GT(rows.size(), 1u);
  for (const std::string_view row : std::span(rows).subspan(1)) {
    const std::vector<std::string_view> cell = Split(row, '\t');
    // A row holds the function, the password, the plain text and the encrypted text. The opposite
    // function's name comes from putting Decrypt for Encrypt.
    Lua(fmt::format("note(Encryp.{}('{}', '{}'))", cell[0], cell[2], cell[1]));
    EXPECT_EQ(TakeNotes(), cell[3]);
    Lua(fmt::format("note(Encryp.{}('{}', '{}'))", ReplaceAll(cell[0], "Encrypt", "Decrypt"), cell[3], cell[1]));
    EXPECT_EQ(TakeNotes(), cell[2]);
  }
}

TEST_F(EncrypTest, TheHeaderDecidesWhatIsEncryptedOrLeftAlone) {
  // Zero bytes are masked to the key's own characters, so 17 of them show its 16 and then the
  // first again. Bytes that already begin with the header are not encrypted twice, and bytes that
  // lack it come back from decryption unchanged. The last line shows that a key longer than 16
  // characters counts by its first 16.
  Lua(R"(local B = Engine.Bytes.New
         local zeros = string.rep("\0", 17)
         local masked = Encryp.encrypt(B(zeros))
         assert(masked:ToString() == "AESEncryptTq7Lr!Hz2Kd$Nm5PT")
         assert(Encryp.encrypt(masked):ToString() == masked:ToString())
         assert(Encryp.decrypt(masked):ToString() == zeros)
         assert(Encryp.decrypt(Encryp.encrypt("货车")) == "货车")
         assert(Encryp.IsEncrypXOR(masked) and not Encryp.ExsitHeader("AESEncryp"))

         local sealed = Encryp.AESEncrypt(B("cargo"))
         assert(sealed:ToString() == Encryp.header .. Encryp.AESEncryptHeader(B("cargo"), Encryp.key):ToString())
         assert(Encryp.AESEncrypt(sealed):ToString() == sealed:ToString())
         assert(Encryp.AESDecrypt(sealed):ToString() == "cargo")
         assert(Encryp.AESDecrypt(Encryp.AESEncrypt("cargo", "pass"), "pass") == "cargo")

         for _, name in ipairs({"decrypt", "AESDecrypt"}) do assert(Encryp[name](B("plain")):ToString() == "plain") end
         for _, name in ipairs({"decrypt", "AESDecrypt", "AESDecryptHeader"}) do assert(Encryp[name]("a b?") == "a b?") end

         assert(Encryp.AESEncrypt128("x") == Encryp.AESEncrypt128("x", "Rb@81Ku3pZ6QW2vN-cut", Encryp.proto_iv)))");
}

/// Other keys than those that ship.
class OwnKeys : public ServiceTest {
 protected:
  OwnKeys()
      : ServiceTest({.settings = R"({"encryption": {"key": "0123456789abcdef", "aes_key": "AAAAAAAAAAAAAAAAAAAAAA==",
                                                    "aes_key_vec": "AQEBAQEBAQEBAQEBAQEBAQ==",
                                                    "proto_key": "own-protocol-key", "proto_iv": "own-protocol-iv!"}})"}) {
  }
};

TEST_F(EncrypTest, TheShippedKeysAreReadableUnderTheirNames) {
  // Text encrypted under one key is readable only under the same one, so the exact values are
  // pinned.
  Lua(R"(assert(Encryp.header == "AESEncrypt" and Encryp.key == "Tq7Lr!Hz2Kd$Nm5P")
         assert(Encryp.aes_key == "UzS5vNaOiCvIzL2XYaS0Im==" and Encryp.aes_key_vec == "cFz5QyGuJAdRo5YoRNTdPh==")
         assert(Encryp.proto_key == "Rb@81Ku3pZ6QW2vN" and Encryp.proto_iv == "Hs9Gk%Td4Lw^Xe7J")
         assert(#Encryp.rsa_key == 243 and Encryp.rsa_key:find("<Exponent>AQAB</Exponent>", 1, true)))");
}

TEST_F(OwnKeys, KeysAreSettingsThatEveryFormatUses) {
  // Comparing with explicit keys shows which defaults are in use: equal with the settings' pair,
  // unequal with the shipped one.
  Lua(R"(assert(Encryp.key == "0123456789abcdef" and Encryp.proto_iv == "own-protocol-iv!")
         local masked = Encryp.encrypt(Engine.Bytes.New(string.rep("\0", 17)))
         assert(masked:ToString() == "AESEncrypt0123456789abcdef0")
         assert(Encryp.AESEncrypt128("x") == Encryp.AESEncrypt128("x", "own-protocol-key", "own-protocol-iv!"))
         assert(Encryp.AESEncrypt128("x") ~= Encryp.AESEncrypt128("x", "Rb@81Ku3pZ6QW2vN", "Hs9Gk%Td4Lw^Xe7J"))
         assert(Encryp.AESDecrypt(Encryp.AESEncrypt("cargo")) == "cargo"))");
  // The default password is the key, and the salt and vector are the settings' too.
  const std::string table = Files::ReadText(TestData("aes_vectors.tsv"));
  // Row 0 is the heading, so this is the first vector, and it has to be one of the function that
  // is called below.
  const std::vector<std::string_view> cell = Split(SplitLines(table)[1], '\t');
  ASSERT_EQ(cell[0], "AESEncryptHeader");
  EXPECT_NE(Lua<std::string>(fmt::format("return Encryp.AESEncryptHeader('{}', '{}')", cell[2], cell[1])), cell[3]);
}

TEST_F(EncrypTest, BadInputIsAnErrorOfTheCall) {
  // Where both arguments are empty, the complaint about the text shows that it is checked before
  // the key. For RSA, a modulus of 128 bytes less 11 for PKCS #1 v1.5 padding leaves 117, so 118
  // bytes are one too many. The last case does encrypt, and fails in decryption because the
  // shipped key has no private part.
  const std::pair<const char*, const char*> cases[] = {
      {"AESEncrypt('', '')", "明文不得为空"},
      {"AESDecryptHeader(Engine.Bytes.New(''), '')", "密文不得为空"},
      {"AESEncryptHeader('x', '')", "密钥不得为空"},
      {"AESEncrypt('x', nil)", "密钥不得为空"},
      {"AESDecrypt(Encryp.AESEncrypt('x'), 'wrong')", "bad decrypt"},
      {"AESEncrypt128('x', 'key', '123456789012345')", "16 bytes, not 15"},
      {"AESDecrypt128('a b?')", "Base64"},
      {"RemoveHeader(Engine.Bytes.New('123456789'))", "9 bytes"},
      {"RSAEncrypt(string.rep('x', 118))", "too large"},
      {"RSAEncrypt('x', '<RSAKeyValue>')", "XML"},
      {"RSADecrypt(Encryp.RSAEncrypt(string.rep('x', 117)))", "private part"},
  };
  for (const auto& [call, complaint] : cases) {
    EXPECT_THAT(LuaError(fmt::format("Encryp.{}", call)), HasSubstr(complaint)) << call;
  }
}

TEST_F(EncrypTest, RsaTextsCrossToTheOpensslCommandAndBack) {
  const TemporaryFolder folder;
  // Goes through files of raw bytes, whereas RSAEncrypt gives and RSADecrypt takes Base64 text.
  const auto openssl = [&](const char* direction, ByteView input) {
    Files::Write(folder / "in", input);
    const std::string command = fmt::format("openssl pkeyutl {} -inkey '{}' -in '{}' -out '{}'", direction,
                                            TestData("rsa_test_key.pem"), folder / "in", folder / "out");
    EXPECT_EQ(std::system(command.c_str()), 0);
    return Files::Read(folder / "out");
  };
  const std::string key = Files::ReadText(TestData("rsa_test_key.xml"));

  // Each direction pairs one half of Encryp with the command, so that a mistake made alike in both
  // halves cannot cancel out.
  EXPECT_EQ(AsText(openssl("-decrypt", FromBase64(Encryp::RSAEncrypt("货车 out", key)))), "货车 out");
  EXPECT_EQ(Encryp::RSADecrypt(ToBase64(openssl("-encrypt", AsBytes("货车 in"))), key), "货车 in");
}

}  // namespace
}  // namespace ostrada

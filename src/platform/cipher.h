#pragma once

#include <string_view>

#include "platform/bytes.h"

/// Ciphers. A bad key, vector, length or padding is an `Error`. Any thread.
namespace ostrada {

/// AES in CBC mode with PKCS #7 padding. The key has 16 or 32 bytes, the initialisation vector 16.
Bytes AesEncrypt(ByteView plain, ByteView key, ByteView vector);
Bytes AesDecrypt(ByteView encrypted, ByteView key, ByteView vector);

/// One RSA block with PKCS #1 v1.5 padding. A key is an `RSAKeyValue` element with `Modulus` and `Exponent`; a private
/// one also has `P`, `Q`, `DP`, `DQ`, `InverseQ` and `D`. Each is a big-endian number in Base64.
Bytes RsaEncrypt(ByteView plain, std::string_view key_xml);
Bytes RsaDecrypt(ByteView encrypted, std::string_view private_key_xml);

}  // namespace ostrada

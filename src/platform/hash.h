#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"

/// Digests, and the two ways of writing bytes as text.
namespace ostrada {

Bytes Md5(ByteView bytes);
Bytes Md5OfFile(const std::string& path);
Bytes Sha1(ByteView bytes);

/// Two lower-case digits for each byte.
std::string ToHex(ByteView bytes);

std::string ToBase64(ByteView bytes);

/// White space is skipped; anything else that is not Base64 is an error.
Bytes FromBase64(std::string_view text);

}  // namespace ostrada

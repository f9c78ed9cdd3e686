#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace ostrada {

/// How asset paths become keys, and keys the names of bundle files.
struct HashUtil {
  /// The key of an asset path: lower case, with "." for each slash or backslash and "_" for each blank.
  static std::string ConvertToABName(std::string_view asset_path);

  /// SHA-1, in lower-case hexadecimal.
  static std::string Get(ByteView bytes);
  static std::string Get(std::string_view text) { return Get(AsBytes(text)); }
  static std::string ToHexString(ByteView bytes);

  /// The name of the bundle file that is found under `key`.
  static std::string BundleFileName(std::string_view key);
};

}  // namespace ostrada

/*
 * Lower-cases paths and keys before converting or hashing them, so that spellings differing only
 * in case give one name.
 */
#include "asset_bundles/hash_util.h"

#include "platform/hash.h"
#include "platform/text.h"

namespace ostrada {

std::string HashUtil::ConvertToABName(std::string_view asset_path) {
  std::string key = ToLower(asset_path);
  // "Assets/UI\My Icon.png" becomes "assets.ui.my_icon.png".
  for (char& c : key) c = c == '/' || c == '\\' ? '.' : c == ' ' ? '_' : c;
  return key;
}

std::string HashUtil::Get(ByteView bytes) { return ToHexString(Sha1(bytes)); }

std::string HashUtil::ToHexString(ByteView bytes) { return ToHex(bytes); }

std::string HashUtil::BundleFileName(std::string_view key) { return Get(ToLower(key)) + ".ab"; }

}  // namespace ostrada

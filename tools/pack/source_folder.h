#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/zip.h"

namespace ostrada {

/// The files of a package's source, by their paths below its folder.
class SourceFolder {
 public:
  explicit SourceFolder(const std::string& folder);

  const Bytes& Content(const std::string& path) const;

  /// The paths that begin with `prefix`, sorted. A ".meta" file belongs to its asset and is not among them.
  std::vector<std::string> Below(std::string_view prefix) const;

  /// The assets that a JSON asset names as "@path". One that does not exist is an error.
  std::vector<std::string> References(const std::string& path) const;

  /// A bundle file with these assets, in this order.
  Bytes Bundle(const std::vector<std::string>& paths) const;

 private:
  std::map<std::string, Bytes> files_;
};

/// A bundle file with these assets, in this order, and with further entries that are no assets.
Bytes WriteBundle(std::vector<ZipEntry> assets, std::vector<ZipEntry> others = {});

}  // namespace ostrada

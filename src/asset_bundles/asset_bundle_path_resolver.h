#pragma once

#include <string>
#include <string_view>

namespace ostrada {

/// Where bundle files lie: in the package, and in the cache that they are copied to.
class AssetBundlePathResolver {
 public:
  static constexpr const char* BundleSaveDirName = "AssetBundles";
  static constexpr const char* DependFileName = "dep.all";

  /// The file's address in the package with `forWWW`, else its path in the cache. A name that leads out of the bundles'
  /// folder is an error.
  std::string GetBundleSourceFile(std::string_view path, bool forWWW) const;

  /// A folder for bundles beside the data folder, made when missing.
  std::string BundleCacheDir() const;
};

}  // namespace ostrada

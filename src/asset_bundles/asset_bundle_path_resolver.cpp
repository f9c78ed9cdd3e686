/*
 * Builds the two places a bundle file can have, an address inside the package and a plain path
 * under the data folder, from one relative path.
 */
#include "asset_bundles/asset_bundle_path_resolver.h"

#include "framework/core/util.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/files.h"

namespace ostrada {

std::string AssetBundlePathResolver::GetBundleSourceFile(std::string_view path, bool forWWW) const {
  // Joined before the form is chosen, so that a path leading out of the folder is refused for
  // both.
  const std::string inside = Files::Join(BundleSaveDirName, path);
  // For "dep.all" the first form ends in "!/assets/AssetBundles/dep.all", where "!" parts the
  // archive from the entry in it. The second adds no separator, so `Util::DataPath()` has to end
  // with one.
  return forWWW ? fmt::format("jar:file://{}!/assets/{}", Application::DataPath(), inside) : Util::DataPath() + inside;
}

std::string AssetBundlePathResolver::BundleCacheDir() const {
  const std::string folder = Util::persistentDataPath() + BundleSaveDirName;
  Files::CreateFolder(folder);
  return folder;
}

void Describe(TypeBuilder<AssetBundlePathResolver>& type) {
  type.About("Where bundle files lie: in the package, and in the data folder's cache that they are copied to.")
      .Constant("BundleSaveDirName", AssetBundlePathResolver::BundleSaveDirName)
      .Constant("DependFileName", AssetBundlePathResolver::DependFileName)
      .ReadOnly("BundleCacheDir", &AssetBundlePathResolver::BundleCacheDir)
      .Note(
          "persistentDataPath..\"AssetBundles\", made when missing: beside the data folder, not the cache, which is inside it.")
      .Method("GetBundleSourceFile", &AssetBundlePathResolver::GetBundleSourceFile)
      .Parameters("path", "forWWW")
      .Note(
          "With forWWW the package's address \"jar:file://…!/assets/AssetBundles/\"..path, else DataPath..\"AssetBundles/\"..path. A path that leads out raises.");
}
OSTRADA_REGISTER(AssetBundlePathResolver);

}  // namespace ostrada

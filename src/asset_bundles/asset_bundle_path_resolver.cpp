#include "asset_bundles/asset_bundle_path_resolver.h"

#include "framework/core/util.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/files.h"

namespace ostrada {

std::string AssetBundlePathResolver::GetBundleSourceFile(std::string_view path, bool forWWW) const {
  const std::string inside = Files::Join(BundleSaveDirName, path);
  return forWWW ? fmt::format("jar:file://{}!/assets/{}", Application::DataPath(), inside) : Util::DataPath() + inside;
}

std::string AssetBundlePathResolver::BundleCacheDir() const {
  const std::string folder = Util::persistentDataPath() + BundleSaveDirName;
  Files::CreateFolder(folder);
  return folder;
}

void Describe(TypeBuilder<AssetBundlePathResolver>& type) {
  type.Constant("BundleSaveDirName", AssetBundlePathResolver::BundleSaveDirName)
      .Constant("DependFileName", AssetBundlePathResolver::DependFileName)
      .ReadOnly("BundleCacheDir", &AssetBundlePathResolver::BundleCacheDir)
      .Method("GetBundleSourceFile", &AssetBundlePathResolver::GetBundleSourceFile);
}
OSTRADA_REGISTER(AssetBundlePathResolver);

}  // namespace ostrada

#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "asset_bundles/asset_bundle_loader.h"
#include "framework/core/base.h"
#include "platform/assets.h"
#include "platform/script_reference.h"
#include "platform/text.h"

namespace ostrada {

/// Loads the framework's own bundles from the data folder, at once and for good, and is the scripts' door to the bundle
/// manager. Main thread.
class ResourceManager : public Manager {
 public:
  /// The bundle variants to prefer, in order. With none, no name is remapped.
  std::vector<std::string> m_Variants;

  /// Reads the manifest, when the data folder has one.
  void Initialize();

  void InitializeABManager(std::function<void()> action);
  void Load(const std::string& path, LoadAssetCompleteHandler func);

  /// Loads the bundle after those it depends on. The extension may be left out. A missing file is an error.
  Ref<AssetBundle> LoadAssetBundle(const std::string& abname);

  template <class T>
  Ref<T> LoadAsset(const std::string& abname, const std::string& assetname) {
    return LoadAssetBundle(ToLower(abname))->LoadAsset<T>(assetname);
  }

  /// Calls `func` with those of the named assets that the bundle has.
  void LoadPrefab(const std::string& abName, const std::vector<std::string>& assetNames, const ScriptFunction& func);

  void OnDestroy() override;

 private:
  Ref<AssetBundle> LoadOne(const std::string& name);
  void LoadDependencies(const std::string& name);
  std::string RemapVariantName(const std::string& name) const;

  Ref<AssetBundleManifest> manifest;
  std::unordered_map<std::string, Ref<AssetBundle>> bundles;
};

}  // namespace ostrada

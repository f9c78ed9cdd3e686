#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "asset_bundles/asset_bundle_data.h"
#include "asset_bundles/asset_bundle_info.h"
#include "platform/routine.h"

namespace ostrada {

class AssetBundleManager;

/// Gets the bundle's record, or null when it could not be loaded.
using LoadAssetCompleteHandler = std::function<void(std::shared_ptr<AssetBundleInfo>)>;

enum class LoadState { State_None, State_Loading, State_Error, State_Complete };

/// Loads one bundle for its manager, which decides when it starts and when it may read. Main thread.
class AssetBundleLoader : public std::enable_shared_from_this<AssetBundleLoader> {
 public:
  explicit AssetBundleLoader(AssetBundleManager& manager);
  virtual ~AssetBundleLoader() = default;

  std::vector<LoadAssetCompleteHandler> onComplete;
  std::string bundleName;
  std::shared_ptr<AssetBundleData> bundleData;
  std::shared_ptr<AssetBundleInfo> bundleInfo;  ///< While the bundle is loaded.
  LoadState state = LoadState::State_None;
  const int id;  ///< Rises with every loader that is made.

  bool isComplete() const { return state == LoadState::State_Error || state == LoadState::State_Complete; }

  /// Higher is read first. Setting it also raises the dependencies to it; they are never lowered.
  int prority() const { return _prority; }
  void SetPrority(int prority);

  /// Negative when this one is read before `other`.
  int CompareTo(const AssetBundleLoader& other) const;

  /// Loads the dependencies and then asks the manager for a turn to read; or reports at once what is known already.
  virtual void Start() = 0;
  /// The turn to read.
  virtual void LoadBundle() {}

  /// Cuts the loader off from its manager for good, and gives up the handlers that wait for it.
  std::vector<LoadAssetCompleteHandler> Abandon();

 protected:
  /// Runs the waiting handlers with `bundleInfo`, then reports to the manager. A handler's error ends only that
  /// handler.
  void Report();
  void RaiseDependencies();

  Ref<AssetBundleManager> bundleManager;
  std::vector<std::shared_ptr<AssetBundleLoader>> depLoaders;
  int _prority = 0;
};

/// Stands for a bundle that the index does not have.
class MissAssetBundleLoader : public AssetBundleLoader {
 public:
  using AssetBundleLoader::AssetBundleLoader;

  void Start() override { Report(); }
};

/// Reads a bundle from the cache or, the first time, out of the package and into the cache.
class MobileAssetBundleLoader : public AssetBundleLoader {
 public:
  using AssetBundleLoader::AssetBundleLoader;

  void Start() override;
  void LoadBundle() override;

 private:
  std::shared_ptr<MobileAssetBundleLoader> Self();
  void FindDependencies(int depth);
  void LoadDependencies();
  void OnDepComplete();

  /// Static, so that the routine holds its loader.
  static Routine Read(std::shared_ptr<MobileAssetBundleLoader> self);
  Routine LoadFromCachedFile(std::string cached_file);
  Routine LoadFromPackage(std::string source_file, std::string cached_file);

  void Complete();
  void Error();
  void OnBundleUnload();

  enum class Search { NotBegun, Under, Done };

  Search search_ = Search::NotBegun;  ///< For its dependencies. Meeting one that is under way means a cycle.
  int _currentLoadingDepCount = 0;
  Ref<AssetBundle> _bundle;  ///< From the read until the completion.
};

}  // namespace ostrada

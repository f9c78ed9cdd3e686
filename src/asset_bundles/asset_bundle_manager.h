#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asset_bundles/asset_bundle_data.h"
#include "asset_bundles/asset_bundle_info.h"
#include "asset_bundles/asset_bundle_loader.h"
#include "asset_bundles/asset_bundle_path_resolver.h"
#include "platform/ordered_map.h"
#include "platform/scene.h"

namespace ostrada {

struct AssetBundleLoadProgress {
  float percent = 0;
  int total = 0;
  int complete = 0;
  std::shared_ptr<AssetBundleLoader> loader;
};

/// Loads assets by project path, each bundle after those it depends on, and unloads the bundles that nobody uses.
///
/// A request joins the batch that is under way. Each frame of a batch, waiting loaders are admitted up to a limit, and
/// those whose dependencies are done are given their turn to read, by priority. Main thread.
class AssetBundleManager : public Behaviour {
 public:
  using Loader = std::shared_ptr<AssetBundleLoader>;
  using LoadProgressHandler = std::function<void(const AssetBundleLoadProgress&)>;

  enum class EnumInitState { None, Loading, Finish };

  static constexpr const char* NAME = "AssetBundleManager";
  static constexpr const char* version = "0.1.0";
  static constexpr int kIndexTries = 5;               ///< Reads of "dep.all" before `Init` gives up.
  static constexpr double kSecondsBetweenChecks = 5;  ///< Of the check for bundles that nothing uses.
  static constexpr int kMostRemovalsPerCheck = 5;     ///< Bundles that one check unloads at most.

  /// The shared manager, on an object of its own. One that a scene holds is a second, independent manager.
  static AssetBundleManager& Instance();

  /// Whether unloading is logged.
  static bool enableLog();
  static void SetEnableLog(bool enable);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Reads the index, from the cache or else the package, and then calls `callback`: at once when it has been read.
  void Init(std::function<void()> callback);

  /// Takes the index from these bytes. Bytes that announce no index leave the present one.
  void Init(ByteView index, const std::function<void()>& callback);

  /// Requests the bundle that holds the asset. `handler` runs once, in a later step, never inside this call; with null
  /// when no bundle holds the path, which is logged as a warning. While there is no index, this logs that, drops the
  /// handler and gives null.
  Loader Load(std::string_view path, LoadAssetCompleteHandler handler) { return Load(path, 0, std::move(handler)); }
  Loader Load(std::string_view path, int prority, LoadAssetCompleteHandler handler);

  bool IsReadingIndex() const { return index_routine_.IsRunning(); }
  bool isCurrentLoading() const { return _isCurrentLoading; }
  const std::shared_ptr<AssetBundleDataReader>& depInfoReader() const { return _depInfoReader; }
  std::optional<std::string> GetAssetBundleFullName(const std::string& short_name) const;
  Loader GetDepLoader(const std::string& full_name) const;

  /// The loaded bundle whose file is named after that key (see `HashUtil`); null when there is none.
  std::shared_ptr<AssetBundleInfo> GetBundleInfo(std::string_view key) const;
  std::size_t LoadedCount() const { return _loadedAssetBundle.size(); }

  void RemoveBundle(std::string_view key);

  /// Unloads a few of the unused bundles; none during a batch, even when forced. Runs every five seconds.
  void UnloadUnusedBundle(bool force = false);

  /// Unloads every bundle and abandons the reads under way, whose handlers get null. Requests that wait are kept.
  void RemoveAll();

  AssetBundlePathResolver pathResolver;
  int max_loading_count = 48;
  EnumInitState InitState = EnumInitState::None;
  LoadProgressHandler onProgress;  ///< For the scripts to keep a handler in; nothing here calls it.

 private:
  friend class AssetBundleLoader;
  friend class MobileAssetBundleLoader;

  static constexpr int kFirstReadBudget = 100;

  Routine LoadDepInfo();
  bool ReadCachedIndex(const std::string& path);
  void InitComplete();

  void Admit();
  void Dispatch();
  void EndBatchIfDone();
  void RemoveBundleInfo(const std::string& name);

  // For the loaders.
  Loader LoaderFor(const std::shared_ptr<AssetBundleData>& data);
  void Enqueue(Loader loader) { _requestQueue.push_back(std::move(loader)); }
  std::shared_ptr<AssetBundleInfo> CreateBundleInfo(const AssetBundleLoader& loader, Ref<AssetBundle> bundle);
  void LoadComplete(const Loader& loader);

  int _requestRemain = kFirstReadBudget;     ///< Reads that may still begin. Every report adds one, so it grows.
  std::vector<Loader> _requestQueue;         ///< Waiting for their turn to read.
  std::vector<Loader> _currentLoadQueue;     ///< Admitted, and not yet reported.
  OrderedSet<Loader> _nonCompleteLoaderSet;  ///< Requested, and not yet admitted.
  OrderedSet<Loader> _thisTimeLoaderSet;     ///< Requested during this batch.
  OrderedMap<std::string, std::shared_ptr<AssetBundleInfo>> _loadedAssetBundle;
  OrderedMap<std::string, Loader> _loaderCache;
  bool _isCurrentLoading = false;
  std::shared_ptr<AssetBundleDataReader> _depInfoReader;
  std::vector<std::function<void()>> m_initList;
  RoutineHandle index_routine_;
};

}  // namespace ostrada

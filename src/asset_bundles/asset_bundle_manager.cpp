/*
 * Finds the bundle that holds an asset, has it read, and keeps a record of it until nobody uses
 * it. The index must have been taken by one of the two `Init` methods before `Load` gives a
 * loader. A requested loader waits in a set until `Admit` starts it, asks for its turn through the
 * request queue, is let go by `Dispatch` and reports to `LoadComplete`. The batch ends when
 * nothing waits and nothing admitted is left. `_isCurrentLoading` ties loading to unloading: while
 * it is set, `Update` works and `UnloadUnusedBundle` removes nothing.
 */
#include "asset_bundles/asset_bundle_manager.h"

#include <algorithm>

#include "asset_bundles/hash_util.h"
#include "asset_bundles/pools.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/singleton.h"
#include "platform/text.h"
#include "platform/web_request.h"

namespace ostrada {
namespace {

// Five tries have four pauses between them, so a start-up that never succeeds spends about two
// seconds waiting here, besides the requests themselves.
constexpr double kSecondsBetweenTries = 0.5;

// Belongs to the process and not to one manager: a second manager that a scene holds shares the
// log switch, but does not become `instance`.
struct Shared {
  Ref<AssetBundleManager> instance;
  bool enable_log = false;
};

}  // namespace

AssetBundleManager& AssetBundleManager::Instance() {
  Ref<AssetBundleManager>& instance = Singleton<Shared>().instance;
  if (!instance) instance = NewPersistent<AssetBundleManager>(NAME);
  return *instance;
}

bool AssetBundleManager::enableLog() { return Singleton<Shared>().enable_log; }
void AssetBundleManager::SetEnableLog(bool enable) { Singleton<Shared>().enable_log = enable; }

void AssetBundleManager::Awake() {
  // Nothing here unloads a bundle at the moment it falls out of use. It waits for a check, and a
  // check that falls into a batch leaves it for a later one.
  CallRepeating(0, kSecondsBetweenChecks, [this] { UnloadUnusedBundle(); });
}

void AssetBundleManager::OnDestroy() {
  // Nobody is told: those who wait are ending too, or have lost their manager.
  for (const auto& [name, loader] : _loaderCache) loader->onComplete.clear();
  // Comes after the handlers are cleared, because `RemoveAll` calls those of abandoned loaders
  // with null and passes those of waiting ones on to new loaders.
  RemoveAll();
  Log::Info("AssetBundleManager OnDestroy");
}

void AssetBundleManager::Init(std::function<void()> callback) {
  // Queued before the state is looked at, so that all three cases share one list: a finished
  // start-up empties it at once, a running one when it completes, and otherwise a new routine is
  // started for it.
  m_initList.push_back(std::move(callback));
  Log::Info("AssetBundleManager.Instance.Init =》_AB_MODE_");
  if (InitState == EnumInitState::Finish) return InitComplete();
  if (InitState == EnumInitState::Loading) return;
  // Set before the routine starts. Were its first steps to run inside `StartRoutine`, a cached
  // index would set `Finish` there, and setting `Loading` afterwards would undo that.
  InitState = EnumInitState::Loading;
  index_routine_ = StartRoutine(LoadDepInfo());
}

// Touches neither `InitState` nor the queued callbacks. `callback` is called whether or not the
// bytes were taken, so a caller that needs to know looks at `_depInfoReader`, as `LoadDepInfo`
// does.
void AssetBundleManager::Init(ByteView index, const std::function<void()>& callback) {
  // Taken only once it has read, so that a half-read index is never used or cached.
  if (const auto reader = AssetBundleDataReader::For(index); reader && reader->Read(index)) _depInfoReader = reader;
  if (callback) callback();
}

Routine AssetBundleManager::LoadDepInfo() {
  const std::string cached_file = pathResolver.GetBundleSourceFile(AssetBundlePathResolver::DependFileName, false);
  for (int tries = 1;; ++tries) {
    // Looked at again in each round. When it succeeds, `ReadCachedIndex` has already set
    // `_depInfoReader`, and the package is not asked.
    if (Files::IsFile(cached_file) && ReadCachedIndex(cached_file)) break;

    WebRequest request(pathResolver.GetBundleSourceFile(AssetBundlePathResolver::DependFileName, true));
    while (!request.IsDone()) co_await NextFrame();
    Log::Info("www load = {} w.bytes = {}", Log::Outside(request.Url()), request.Data().size());
    if (request.ErrorText().empty()) {
      // A package whose index does not read finishes the start-up without one, so that nothing waits for ever; loads
      // are then refused, and nothing is cached.
      Guard([&] { Init(request.Data(), nullptr); });
      // A later start finds this copy in the check at the top of the loop.
      if (_depInfoReader) Guard([&] { Files::Write(cached_file, request.Data()); });
      break;
    }

    Log::Error("{} not exist!", cached_file);
    // Leaves `InitState` at `Loading` and the callbacks in their list, so a further `Init` only
    // adds to it.
    if (tries == kIndexTries) co_return;
    co_await Seconds(kSecondsBetweenTries);
  }
  Log::Info("InitComplete = True");
  InitComplete();
}

/// A cached index is taken only when it is whole: the package has a good one.
bool AssetBundleManager::ReadCachedIndex(const std::string& path) {
  try {
    const Bytes index = Files::Read(path, Files::kFileInMemorySetting);
    Log::Info("File.Exists = {}fs = {}", path, index.size());
    const auto reader = AssetBundleDataReader::For(index);
    // Thrown to reach the handler below, so that a file that cannot be read and one that holds no
    // whole index end alike, with a warning and false. The member is assigned only after this,
    // which leaves an earlier index in place on failure.
    if (!reader || !reader->Read(index)) throw Error("it is not a bundle index");
    _depInfoReader = reader;
    return true;
  } catch (const Error& error) {
    Log::Warning("{} is fetched again from the package: {}", path, Log::Outside(error.what()));
    return false;
  }
}

void AssetBundleManager::InitComplete() {
  Log::Info("AssetBundleManager.Instance.Init =》InitComplete()");
  InitState = EnumInitState::Finish;  // first, so that a callback may call `Init` again
  // The list is emptied before the first call. A callback that calls `Init` again therefore adds
  // to a fresh list, which the nested call runs at once, and none runs twice.
  for (const auto& callback : std::exchange(m_initList, {})) {
    if (callback) Guard(callback);
  }
}

AssetBundleManager::Loader AssetBundleManager::Load(std::string_view path, int prority,
                                                    LoadAssetCompleteHandler handler) {
  if (!_depInfoReader) {
    Log::Info("Load = {} is error!_depInfoReader is null", Log::Outside(path));
    return nullptr;
  }
  const auto data = _depInfoReader->GetAssetBundleDataByAssetPath(HashUtil::ConvertToABName(path));
  if (!data) Log::Warning("no bundle holds {}", Log::Outside(path));  // most often a mistyped path
  // A path that no bundle holds gets a loader too, so that it goes through the batch like the
  // others and its handler is called later, not here.
  const Loader loader = LoaderFor(data);
  // The loader may be shared with earlier requests for the same bundle, so the priority is given
  // to an object that they use as well.
  loader->SetPrority(prority);
  if (handler) loader->onComplete.push_back(std::move(handler));
  _isCurrentLoading = true;
  // Both sets hold a loader once, however often it is requested. This one shrinks as loaders are
  // admitted, while the other keeps the whole batch for `EndBatchIfDone`. A loader that was done
  // in an earlier batch joins again, so that its new handler takes the usual way.
  _nonCompleteLoaderSet.insert(loader);
  _thisTimeLoaderSet.insert(loader);
  return loader;
}

// Keeps one loader for each bundle, so that requests for two assets of the same bundle meet in one
// object. Loaders for unknown paths are made anew each time and never enter the cache.
AssetBundleManager::Loader AssetBundleManager::LoaderFor(const std::shared_ptr<AssetBundleData>& data) {
  if (!data) return std::make_shared<MissAssetBundleLoader>(*this);
  // Makes an empty entry for a new name, and the reference lets the lines below fill it in place.
  Loader& loader = _loaderCache[data->fullName];
  if (!loader) {
    loader = std::make_shared<MobileAssetBundleLoader>(*this);
    loader->bundleData = data;
    loader->bundleName = data->fullName;
  }
  return loader;
}

void AssetBundleManager::Update() {
  if (!_isCurrentLoading) return;
  // Admission goes first, so that a loader which asks for its turn as it starts can be given it in
  // the same frame.
  Admit();
  Dispatch();
}

void AssetBundleManager::Admit() {
  const auto admitted = ListPool<Loader>::Get();
  for (const Loader& loader : _nonCompleteLoaderSet) {
    // With a limit of 48, 40 loaders admitted and 20 waiting, this takes 8 and leaves 12. The
    // sizes are signed, so a limit of zero or less simply admits none.
    if (std::ssize(_currentLoadQueue) + std::ssize(*admitted) >= max_loading_count) break;
    admitted->push_back(loader);
  }
  // Each leaves the waiting ones only as it starts: a handler of one started before it may remove everything, and
  // `RemoveAll` keeps what still waits, also a path that no bundle holds.
  for (const Loader& loader : *admitted) {
    // Fails when a loader started earlier in this loop led to `RemoveAll`, which has put a
    // successor in this one's place. The old one must not start then.
    if (!_nonCompleteLoaderSet.erase(loader)) continue;
    // A loader requested again while still admitted is listed once and takes one place. It is
    // listed before `Start`, so that a report from inside that call finds the entry to remove;
    // added later, it would keep the batch open.
    if (std::ranges::count(_currentLoadQueue, loader) == 0) _currentLoadQueue.push_back(loader);
    loader->Start();
  }
}

void AssetBundleManager::Dispatch() {
  // Sorted backwards, so that the next one is taken off the end.
  std::ranges::sort(_requestQueue, [](const Loader& a, const Loader& b) { return a->CompareTo(*b) > 0; });
  while (_requestRemain > 0 && !_requestQueue.empty()) {
    // Taken out of the queue before it is used, since `LoadBundle` may change the queue.
    const Loader loader = std::move(_requestQueue.back());
    _requestQueue.pop_back();
    if (loader->isComplete()) continue;
    // Spent before the read begins, so that a report from inside `LoadBundle` adds to a count
    // already lowered. A loader that is complete by now costs nothing.
    --_requestRemain;
    loader->LoadBundle();
  }
}

std::shared_ptr<AssetBundleInfo> AssetBundleManager::CreateBundleInfo(const AssetBundleLoader& loader,
                                                                      Ref<AssetBundle> bundle) {
  const auto record = std::make_shared<AssetBundleInfo>();
  record->bundle = std::move(bundle);
  // Names are stored in lower case because lookups compute theirs with `HashUtil::BundleFileName`,
  // which gives lower-case hexadecimal and ".ab".
  record->bundleName = ToLower(loader.bundleName);
  record->data = loader.bundleData;
  return _loadedAssetBundle[record->bundleName] = record;
}

// A loader that was never admitted may report as well: the erase then finds nothing, and only the
// read is given back.
void AssetBundleManager::LoadComplete(const Loader& loader) {
  ++_requestRemain;
  std::erase(_currentLoadQueue, loader);
  EndBatchIfDone();
}

void AssetBundleManager::EndBatchIfDone() {
  // Both must be empty: a loader without a place yet is only in the set, and one that has started
  // is in the queue.
  if (!_currentLoadQueue.empty() || !_nonCompleteLoaderSet.empty()) return;
  _isCurrentLoading = false;
  for (const Loader& loader : _thisTimeLoaderSet) {
    // Life times are reset together as the batch ends, however early in it a bundle was read. A
    // loader that has no bundle is passed over.
    if (loader->bundleInfo) loader->bundleInfo->ResetLifeTime();
  }
  _thisTimeLoaderSet.clear();
}

std::optional<std::string> AssetBundleManager::GetAssetBundleFullName(const std::string& short_name) const {
  return _depInfoReader ? _depInfoReader->GetFullName(short_name) : std::nullopt;
}

AssetBundleManager::Loader AssetBundleManager::GetDepLoader(const std::string& full_name) const {
  // Looks without making an entry, unlike the indexing in `LoaderFor`.
  const Loader* loader = _loaderCache.Find(full_name);
  return loader ? *loader : nullptr;
}

std::shared_ptr<AssetBundleInfo> AssetBundleManager::GetBundleInfo(std::string_view key) const {
  const auto* record = _loadedAssetBundle.Find(HashUtil::BundleFileName(key));
  return record ? *record : nullptr;
}

void AssetBundleManager::RemoveBundle(std::string_view key) { RemoveBundleInfo(HashUtil::BundleFileName(key)); }

// Takes the name as the map holds it, while `RemoveBundle` takes a key and hashes it first.
void AssetBundleManager::RemoveBundleInfo(const std::string& name) {
  const auto* entry = _loadedAssetBundle.Find(name);
  if (!entry) return;
  // Holds the record on its own, since erasing destroys what `entry` points to. The record leaves
  // the map before it is disposed, so code that its notification runs no longer finds it.
  const std::shared_ptr<AssetBundleInfo> record = *entry;
  _loadedAssetBundle.erase(name);
  Guard([&] { record->Dispose(); });  // its notification may be a script's
}

void AssetBundleManager::UnloadUnusedBundle(bool) {
  // Names are copied because removals change the map, and each is looked up afresh in every walk.
  const auto names = ListPool<std::string>::Get();
  for (const auto& [name, record] : _loadedAssetBundle) names->push_back(name);

  // Removing a bundle releases its dependencies, so a walk that removed any is followed by another.
  int removed = 0;
  // Starting at -1 lets the first walk run with nothing removed. If that removes two, 2 > 0 brings
  // a second walk; if the second removes none, 2 > 2 ends the loop.
  for (int before = -1; removed > before;) {
    before = removed;
    for (const std::string& name : *names) {
      // Asked before each name, since disposing a bundle may run code that begins a batch. The
      // limit counts over all walks of one check, not over each.
      if (_isCurrentLoading || removed == kMostRemovalsPerCheck) return;
      const auto* record = _loadedAssetBundle.Find(name);
      // A record disposed by someone else still has its entry, which is cleared here and counts as
      // a removal.
      if (!record || !((*record)->IsDisposed() || (*record)->isUnused())) continue;
      RemoveBundleInfo(name);
      ++removed;
    }
  }
}

void AssetBundleManager::RemoveAll() {
  // Has to come before the routines are stopped, while it can still be seen that a reading is cut
  // off. Its callbacks stay queued for the next `Init`.
  if (IsReadingIndex() && InitState == EnumInitState::Loading) InitState = EnumInitState::None;  // `Init` begins anew
  StopAllRoutines();
  _currentLoadQueue.clear();
  _requestQueue.clear();
  // With 30 of 100 reads under way the count is 70 and goes back to 100; one that has grown to 130
  // stays.
  _requestRemain = std::max(_requestRemain, kFirstReadBudget);  // the abandoned reads never report
  // The cache is emptied first, so that `Load` below makes new loaders and does not find the
  // abandoned ones.
  const auto loaders = std::exchange(_loaderCache, {});
  for (const auto& [name, record] : std::exchange(_loadedAssetBundle, {})) Guard([&] { record->Dispose(); });
  Log::Info("AssetBundleManager RemoveAll");

  std::vector<LoadAssetCompleteHandler> abandoned;
  for (const auto& [name, loader] : loaders) {
    std::vector<LoadAssetCompleteHandler> handlers = loader->Abandon();
    // Still waiting means that the request had not been started, so it is made again under the
    // same path and priority.
    if (_nonCompleteLoaderSet.erase(loader)) {
      const Loader successor = Load(loader->bundleData->debugName, loader->prority(), nullptr);
      // Put ahead of handlers that the successor may already hold, as when a notification from a
      // disposal above requested the same bundle.
      successor->onComplete.insert(successor->onComplete.begin(), handlers.begin(), handlers.end());
    } else {
      abandoned.insert(abandoned.end(), handlers.begin(), handlers.end());
    }
  }
  // The queue was cleared by hand, so no report may be left to end the batch. It goes on if
  // successors wait.
  EndBatchIfDone();
  // Called last, so that a handler which calls `Load` or `RemoveAll` meets a manager whose lists
  // are settled.
  for (const LoadAssetCompleteHandler& handler : abandoned) Guard([&] { handler(nullptr); });
}

// The numbers in the notes are filled in from the class's constants, so that the help text follows
// when one is changed.
void Describe(TypeBuilder<AssetBundleManager>& type) {
  using Self = AssetBundleManager;
  using Action = std::function<void()>;
  type.About(
          "Loads assets by their project path, each bundle after those it depends on, and unloads the bundles that nobody uses.")
      .Base<Behaviour>()
      .Constant("NAME", Self::NAME)
      .Constant("version", Self::version)
      .StaticProperty("Instance", Self::Instance)
      .Note(
          "The shared manager, made at first use on an object of its own that stays across scenes; one that a scene holds is a second, separate one.")
      .StaticProperty("enableLog", Self::enableLog, Self::SetEnableLog)
      .Note(
          "Whether closing a bundle's file is logged, as \"Unload : Root >> Assets/...\". A template's bundle closes its file once its main object is taken, before the bundle itself is unloaded; its onUnloaded tells of that.")
      .Field("max_loading_count", &Self::max_loading_count)
      .Note("How many requested bundles load at once, 48 at first; dependencies are not counted.")
      .Property("onProgress", &Self::onProgress)
      .Note("Kept for scripts only: the manager never calls it.")
      .Property("InitState", &Self::InitState)
      .ReadOnly("pathResolver", &Self::pathResolver)
      .ReadOnly("isCurrentLoading", &Self::isCurrentLoading)
      .Note("Whether a batch of loads is under way: from a Load until nothing requested is left loading.")
      .ReadOnly("depInfoReader", &Self::depInfoReader)
      .Note("The index, nil until \"dep.all\" has been read.")
      .Method("Init", Pick<Action>(&Self::Init))
      .Parameters("callback()")
      .Note(
          "Reads \"dep.all\", from the cache or else the package, then calls callback: before returning when it was read already, never when {} tries fail.",
          Self::kIndexTries)
      .Method("Init", Pick<ByteView, const Action&>(&Self::Init))
      .Parameters("depStream", "callback()")
      .Note(
          "Takes the index from these bytes, of either form, and calls callback at once; bytes of no index keep the present one.")
      .Method("Load", [](Self& self, std::optional<std::string> path,
                         LoadAssetCompleteHandler handler) { return self.Load(path.value_or(""), std::move(handler)); })
      .Parameters("path", "handler")
      .Note(
          "handler runs once, in a later frame. Without an index yet, Load logs, drops handler and gives nil; a path that no bundle holds is logged.")
      .Method("Load",
              [](Self& self, std::optional<std::string> path, int prority, LoadAssetCompleteHandler handler) {
                // An absent path is looked up as an empty one.
                return self.Load(path.value_or(""), prority, std::move(handler));
              })
      .Parameters("path", "prority", "handler")
      .Note("The same, with the loader's priority set to prority: higher reads first.")
      .Method("GetAssetBundleFullName", &Self::GetAssetBundleFullName)
      .Parameters("shortName")
      .StaticMethod("ConvertToABName", HashUtil::ConvertToABName)
      .Parameters("path")
      .Note("The key of an asset path: lower-cased, with \".\" for each slash or backslash and \"_\" for each blank.")
      .Method("ConvertToABName", [](Self&, std::string_view path) { return HashUtil::ConvertToABName(path); })
      .Parameters("path")
      .Note("The same, called with a colon.")
      .Method("GetDepLoader", &Self::GetDepLoader)
      .Parameters("fullName")
      .Note("The loader of the bundle of that full name; nil until it has been requested.")
      .Method("GetBundleInfo", &Self::GetBundleInfo)
      .Parameters("key")
      .Note("The loaded bundle whose file is named the SHA-1 of the lower-cased key and \".ab\"; nil for any other.")
      .Method("RemoveBundle", &Self::RemoveBundle)
      .Parameters("key")
      .Note("Disposes the loaded bundle that GetBundleInfo finds, at once, whoever uses it.")
      .Method("CheckUnusedBundle", [](Self& self) { self.UnloadUnusedBundle(); })
      .Note(
          "The check that runs every {} seconds, now; it removes nothing while a batch of loads is under way, as a streaming world's often is.",
          Self::kSecondsBetweenChecks)
      .Method("UnloadUnusedBundle", &Self::UnloadUnusedBundle, Defaults(false))
      .Parameters("force")
      .Note("Unloads up to {} bundles whose isUnused holds; none during a batch of loads. force changes nothing.",
            Self::kMostRemovalsPerCheck)
      .Method("RemoveAll", &Self::RemoveAll)
      .Note(
          "Unloads every bundle at once; the reads under way are dropped and their handlers get nil, while requests not yet begun are kept.")
      // Scripts call these two, and nothing comes of it.
      .Method("AddDep", [](Self&, std::string_view) {})
      .Parameters("name")
      .Note("Does nothing.")
      .Method("AddDepLoader", [](Self&, std::optional<Self::Loader>) {})
      .Parameters("loader")
      .Note("Does nothing.");
}
OSTRADA_REGISTER(AssetBundleManager);
OSTRADA_REGISTER_DELEGATE("KV.AssetBundles.AssetBundleManager.LoadProgressHandler",
                          AssetBundleManager::LoadProgressHandler, {"progress"},
                          "Never called by the manager: onProgress only keeps it for scripts.");
OSTRADA_REGISTER_DELEGATE(
    "KV.AssetBundles.AssetBundleManager.LoadAssetCompleteHandler", LoadAssetCompleteHandler, {"bundle"},
    "Once, in a later frame; nil when no bundle holds the path or its read failed, which then fails each later Load of it.");

// The manager exposes `InitState` as a property, and `Init` acts on whichever value it finds
// there.
void Describe(TypeBuilder<AssetBundleManager::EnumInitState>& type) {
  using enum AssetBundleManager::EnumInitState;
  type.About("How far the manager's start-up has come: nothing asked, reading \"dep.all\" (or given up), or done.")
      .Constant("None", None)
      .Constant("Loading", Loading)
      .Constant("Finish", Finish);
}
OSTRADA_REGISTER(AssetBundleManager::EnumInitState);

void Describe(TypeBuilder<AssetBundleLoadProgress>& type) {
  using Progress = AssetBundleLoadProgress;
  type.About("How far a batch of loads has come, for a LoadProgressHandler; the manager makes none itself.")
      .Constructor<>()
      .Property("percent", &Progress::percent)
      .Property("total", &Progress::total)
      .Property("complete", &Progress::complete)
      .Property("loader", &Progress::loader)
      .Note("nil unless a script sets it: the manager never fills a progress record.");
}
OSTRADA_REGISTER(AssetBundleLoadProgress);

}  // namespace ostrada

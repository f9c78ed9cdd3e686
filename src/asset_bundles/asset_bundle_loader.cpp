/*
 * Brings one bundle from storage to a usable record, over several frames. Start finds the
 * dependencies, starts those that are not loaded and queues this loader when the last of them has
 * reported; the manager then calls LoadBundle, whose routine reads the cached file or else the
 * package. Complete or Error sets the final state, and Report runs the waiting handlers before it
 * tells the manager. Unloading puts the state back to State_None, so the same loader can load
 * again, while a failure is kept and reported at once to later callers.
 */
#include "asset_bundles/asset_bundle_loader.h"

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/background_job.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/singleton.h"
#include "platform/web_request.h"

namespace ostrada {
namespace {

/// Dependencies are followed by recursion.
constexpr int kLongestDependencyChain = 200;

// One counter shared by all loaders, so ids rise in the order of creation, starting at 0.
struct LoaderCounter {
  int next = 0;
};

}  // namespace

AssetBundleLoader::AssetBundleLoader(AssetBundleManager& manager)
    : id(Singleton<LoaderCounter>().next++), bundleManager(manager) {}

// An unchanged value stops here without a walk through the dependencies.
void AssetBundleLoader::SetPrority(int prority) {
  if (std::exchange(_prority, prority) != prority) RaiseDependencies();
}

// Goes down the whole tree through SetPrority. From 5, a dependency at 2 is raised to 5 and one at
// 7 stays.
void AssetBundleLoader::RaiseDependencies() {
  for (const auto& dependency : depLoaders) {
    if (dependency->_prority < _prority) dependency->SetPrority(_prority);
  }
}

// Priorities 3 and 1 give -1; equal priorities with ids 4 and 9 give -5, so the older loader goes
// first.
int AssetBundleLoader::CompareTo(const AssetBundleLoader& other) const {
  if (_prority != other._prority) return _prority > other._prority ? -1 : 1;
  return id - other.id;
}

// The null manager is what Report, Start and OnDepComplete test before they use it.
std::vector<LoadAssetCompleteHandler> AssetBundleLoader::Abandon() {
  bundleManager = nullptr;
  return std::exchange(onComplete, {});
}

void AssetBundleLoader::Report() {
  // Copies, because a handler may dispose the record, which clears bundleInfo, or drop the last
  // outside pointer to this loader. The remaining handlers still get the same record.
  const auto self = shared_from_this();
  const auto record = bundleInfo;
  // The list is emptied before the first handler runs, so one added meanwhile waits for the next
  // Report.
  for (const LoadAssetCompleteHandler& handler : std::exchange(onComplete, {})) Guard([&] { handler(record); });
  if (bundleManager) bundleManager->LoadComplete(self);
}

std::shared_ptr<MobileAssetBundleLoader> MobileAssetBundleLoader::Self() {
  return std::static_pointer_cast<MobileAssetBundleLoader>(shared_from_this());
}

void MobileAssetBundleLoader::Start() {
  // A script may have put its own notification in the place of ours.
  if (bundleInfo && bundleInfo->IsDisposed()) OnBundleUnload();
  if (isComplete()) return Report();
  // A load is under way, and its Report will run the handlers added since.
  if (state == LoadState::State_Loading) return;
  state = LoadState::State_Loading;
  if (bundleManager) LoadDependencies();
}

/// Makes the loaders of everything below this one, once, and leaves out each dependency that would close a cycle.
void MobileAssetBundleLoader::FindDependencies(int depth) {
  // The search outlives an unload: a second load finds Done and uses the depLoaders it already
  // has.
  if (search_ != Search::NotBegun) return;
  search_ = Search::Under;
  for (const std::string& name : bundleData->dependencies) {
    auto loader = bundleManager->LoaderFor(bundleManager->depInfoReader()->GetAssetBundleInfo(name));
    // Null for a loader of another class, such as that of a bundle missing from the index. It has
    // nothing to search, but is still added.
    auto* dependency = dynamic_cast<MobileAssetBundleLoader*>(loader.get());
    // If A needs B and B needs A, the search from A marks both as Under; B then meets A and leaves
    // it out, while A keeps B. The same branch cuts chains that are too deep.
    if (dependency && (dependency->search_ == Search::Under || depth >= kLongestDependencyChain)) {
      Log::Error("the bundle {} loads without {}: their dependencies run in a cycle",
                 Log::Outside(bundleData->debugName), Log::Outside(dependency->bundleData->debugName));
      continue;
    }
    if (dependency) dependency->FindDependencies(depth + 1);
    depLoaders.push_back(std::move(loader));
  }
  search_ = Search::Done;
}

void MobileAssetBundleLoader::LoadDependencies() {
  FindDependencies(0);
  // A priority set before the search found no dependencies to raise, so it is passed on now.
  RaiseDependencies();

  // One more than there are to wait for: those that fail at once must not queue this loader before the last has begun.
  _currentLoadingDepCount = 1;
  const auto waiting = ListPool<std::shared_ptr<AssetBundleLoader>>::Get();
  for (const auto& dependency : depLoaders) {
    // A failed dependency is not waited for, and this bundle loads without it. One whose record
    // was disposed has to be loaded again.
    if (dependency->isComplete() && !(dependency->bundleInfo && dependency->bundleInfo->IsDisposed())) continue;
    ++_currentLoadingDepCount;
    waiting->push_back(dependency);
    // Held weakly, so that a waiting handler does not keep this loader alive.
    dependency->onComplete.push_back([weak = std::weak_ptr(Self())](const auto&) {
      if (const auto self = weak.lock()) self->OnDepComplete();
    });
  }
  for (const auto& dependency : *waiting) dependency->Start();
  // Gives back the extra one. With three dependencies, one of them loaded, the count goes from 1
  // to 3, and this call and two reports bring it to 0. Without dependencies it queues the loader
  // at once.
  OnDepComplete();
}

void MobileAssetBundleLoader::OnDepComplete() {
  if (--_currentLoadingDepCount == 0 && bundleManager) bundleManager->Enqueue(shared_from_this());
}

void MobileAssetBundleLoader::LoadBundle() { bundleManager->StartRoutine(Read(Self())); }

Routine MobileAssetBundleLoader::Read(std::shared_ptr<MobileAssetBundleLoader> self) {
  try {
    const AssetBundlePathResolver& paths = self->bundleManager->pathResolver;
    const std::string cached_file = paths.GetBundleSourceFile(self->bundleName, false);
    const std::string source_file = paths.GetBundleSourceFile(self->bundleName, true);
    if (Files::IsFile(cached_file)) co_await self->LoadFromCachedFile(cached_file);
    // Also reached when the cached file exists but could not be opened.
    if (!self->_bundle) co_await self->LoadFromPackage(source_file, cached_file);
  } catch (const std::exception& error) {
    Log::Error("cannot load the bundle of {}: {}", Log::Outside(self->bundleData->debugName),
               Log::Outside(Log::Reason(error)));
  }
  // Decided by the bundle and not by whether an error was caught, so a failed write to the cache
  // still ends in Complete.
  self->_bundle ? self->Complete() : self->Error();
}

Routine MobileAssetBundleLoader::LoadFromCachedFile(std::string cached_file) {
  // Reading and parsing run off the main thread, on the job's own copy of the path; the bundle
  // object itself is made back here.
  BackgroundJob<BundleArchive> opening(
      [cached_file] { return BundleArchive(Files::Read(cached_file, Files::kFileInMemorySetting)); });
  while (!opening.IsDone()) co_await NextFrame();
  try {
    _bundle = Make<AssetBundle>(opening.Take());
  } catch (const std::exception& error) {
    Log::Warning("{} is fetched again from the package: {}", cached_file, Log::Reason(error));
  }
}

Routine MobileAssetBundleLoader::LoadFromPackage(std::string source_file, std::string cached_file) {
  WebRequest request(source_file);
  while (!request.IsDone()) co_await NextFrame();
  // Qualified because plain Error would name this class's method. The text goes in as an argument,
  // so braces in it are not read as a format.
  if (!request.ErrorText().empty()) throw ostrada::Error("{}", request.ErrorText());
  // Opened before it is written, so data that is no valid bundle does not reach the cache.
  _bundle = Make<AssetBundle>(BundleArchive(request.Data()));
  Files::Write(cached_file, request.Data());  // should this fail, the bundle is open all the same
}

void MobileAssetBundleLoader::Complete() {
  state = LoadState::State_Complete;
  // Leaves _bundle empty, which Read relies on at the next load to tell whether the cache
  // delivered.
  bundleInfo = bundleManager->CreateBundleInfo(*this, std::exchange(_bundle, nullptr));
  bundleInfo->isReady = true;
  // Weak, since this loader holds the record and a strong pointer back would keep both alive for
  // ever.
  bundleInfo->onUnloaded = [weak = std::weak_ptr(Self())](const auto&) {
    if (const auto self = weak.lock()) self->OnBundleUnload();
  };
  // Done before Report, so the dependencies are already counted when a handler runs or disposes
  // the record.
  for (const auto& dependency : depLoaders) bundleInfo->AddDependency(dependency->bundleInfo);
  Report();
}

void MobileAssetBundleLoader::Error() {
  state = LoadState::State_Error;
  Report();
}

// The priority is cleared directly, so the dependencies keep theirs.
void MobileAssetBundleLoader::OnBundleUnload() {
  state = LoadState::State_None;
  bundleInfo = nullptr;
  _prority = 0;
}

void Describe(TypeBuilder<LoadState>& type) {
  using enum LoadState;
  type.About("Where a bundle's loader stands: not started, loading, failed for the rest of the run, or loaded.")
      .Constant("State_None", State_None)
      .Constant("State_Loading", State_Loading)
      .Constant("State_Error", State_Error)
      .Constant("State_Complete", State_Complete);
}
OSTRADA_REGISTER(LoadState);

// The priority is bound through its setter, so that an assignment from a script reaches the
// dependencies too.
void Describe(TypeBuilder<AssetBundleLoader>& type) {
  type.About("The loader of one bundle, which Load gives back: its state, its record once loaded, and its priority.")
      .ReadOnly("bundleName", &AssetBundleLoader::bundleName)
      .Note("The bundle's full name; empty for a path that no bundle holds.")
      .ReadOnly("bundleData", &AssetBundleLoader::bundleData)
      .Note("The bundle's entry in the index; nil for a path that no bundle holds.")
      .ReadOnly("bundleInfo", &AssetBundleLoader::bundleInfo)
      .Note("The loaded bundle's record, nil before it has loaded and after it is unloaded.")
      .ReadOnly("state", &AssetBundleLoader::state)
      .ReadOnly("id", &AssetBundleLoader::id)
      .Note("Counts up with every loader made; of two of one priority, the lower id reads first.")
      .ReadOnly("isComplete", &AssetBundleLoader::isComplete)
      .Note("Whether it has failed or loaded.")
      .Property("prority", &AssetBundleLoader::prority, &AssetBundleLoader::SetPrority)
      .Note("Higher reads first. Setting it raises the bundle's dependencies to it; they are never lowered.");
}
OSTRADA_REGISTER(AssetBundleLoader);

}  // namespace ostrada

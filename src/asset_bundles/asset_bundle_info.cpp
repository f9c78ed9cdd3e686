/*
 * Decides how long one opened bundle stays in memory and hands out the assets in it. Two kinds of
 * hold keep it: a plain count, raised and lowered in pairs, and a list of weakly held owners,
 * which ends by itself as they die. isUnused weighs both together with the age; Dispose closes the
 * bundle, lowers the counts of its dependencies and notifies last. Until the loader sets isReady,
 * mainObject loads nothing. Disposal nulls the three pooled containers, and a null references is
 * the mark that IsDisposed reads, so code that touches them asks that first.
 */
#include "asset_bundles/asset_bundle_info.h"

#include <algorithm>
#include <unordered_set>

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {
namespace {

// Falls back to the number for a value that matches no enumerator, so an index entry of kind 7 is
// logged as "7".
std::string KindName(AssetBundleExportType kind) {
  for (const Variable& enumerator : kTypeOf<AssetBundleExportType>.members->variables) {
    if (enumerator.constant.As<AssetBundleExportType>() == kind) return std::string(enumerator.name);
  }
  return std::to_string(static_cast<int>(kind));
}

// The predicate keeps a reference to owner, so it must not outlive the call it is made for. A dead
// entry locks to null and therefore matches no living owner.
auto Names(const Ref<Object>& owner) {
  return [&owner](const WeakRef<Object>& reference) { return reference.Lock() == owner; };
}

}  // namespace

// The null check comes first, so a missing owner raises the error even on a disposed record.
// Unlike the count, owners do not add up: after Retain(a) twice, one Release(a) removes a, whereas
// after Retain() twice one Release() leaves 1.
void AssetBundleInfo::Retain(const Ref<Object>& owner) {
  if (!owner) throw Error("Please set the user!");
  if (!IsDisposed() && std::ranges::none_of(*references, Names(owner))) references->push_back(owner);
}

void AssetBundleInfo::Release(const Ref<Object>& owner) {
  if (!IsDisposed()) std::erase_if(*references, Names(owner));
}

void AssetBundleInfo::AddDependency(const std::shared_ptr<AssetBundleInfo>& dependency) {
  // Null is what the loader passes for a dependency that failed to load. The set makes a repeated
  // call harmless: the count is raised once, to match the one Release in Dispose.
  if (!dependency || IsDisposed() || deps->contains(dependency)) return;
  // A record holds what it depends on: records in a cycle would hold each other for ever, as loading knows.
  if (dependency->DependsOn(*this)) {
    return Log::Error("the bundle \"{}\" goes without \"{}\": their dependencies would run in a cycle",
                      Log::Outside(bundleName), Log::Outside(dependency->bundleName));
  }
  deps->insert(dependency);
  dependency->Retain();
  // The name is noted so that the dependency knows its dependents; Dispose takes it out again. A
  // disposed dependency has no list left, but its count was still raised and will still be
  // lowered.
  if (!dependency->IsDisposed()) dependency->depChildren->push_back(bundleName);
}

// Walks the graph with its own stack instead of recursion, so a long chain costs no call depth.
// With A on B and C, and both of those on D, seen lets D be pushed once. The walk starts at this
// record itself, which is why a record cannot be added as its own dependency.
bool AssetBundleInfo::DependsOn(const AssetBundleInfo& record) const {
  std::vector<const AssetBundleInfo*> unvisited{this};
  std::unordered_set<const AssetBundleInfo*> seen{this};
  while (!unvisited.empty()) {
    const AssetBundleInfo* next = unvisited.back();
    unvisited.pop_back();
    if (next == &record) return true;
    // A disposed record has released its dependencies, and its deps is null.
    if (next->IsDisposed()) continue;
    for (const auto& dependency : *next->deps) {
      if (seen.insert(dependency.get()).second) unvisited.push_back(dependency.get());
    }
  }
  return false;
}

// The ready time starts at 0, so a record that has never been reset counts as old as the clock
// itself.
void AssetBundleInfo::ResetLifeTime() {
  if (isReady) _readyTime = Time::Now();
}

Ref<Object> AssetBundleInfo::mainObject() {
  // The kept object is tested first: it must still be given out after the bundle has been closed.
  if (_mainObject || !isReady || !bundle) return _mainObject;
  if (!bundle->AssetNames().empty()) _mainObject = bundle->LoadAsset(bundle->AssetNames().front());
  // Must follow the load, as nothing more can be read from the bundle afterwards. The strong
  // reference in _mainObject serves later calls.
  if (data && data->compositeType == AssetBundleExportType::Root) UnloadBundle();
  return _mainObject;
}

template <class MakeCopy>
Ref<GameObject> AssetBundleInfo::InstantiateWith(bool enable, MakeCopy make_copy) {
  // The cast gives null for a main object of another class, and then no flag is changed and no
  // owner is added.
  const Ref<GameObject> original = mainObject().As<GameObject>();
  if (!original) return nullptr;
  const auto alive = shared_from_this();  // the copy's creation runs scripts
  // Set on the shared original before the copy is made, and not put back: the next reader of
  // mainObject finds the flag as the last call left it.
  original->SetActive(enable);
  const Ref<GameObject> copy = make_copy(*original);
  // A script run by the copy may have disposed this record, which leaves no list to add to. The
  // copy is held weakly, so destroying it ends its hold on the bundle.
  if (!IsDisposed()) references->push_back(Ref<Object>(copy));  // new, so no owner yet: spares the search
  return copy;
}

Ref<GameObject> AssetBundleInfo::Instantiate(bool enable) {
  return InstantiateWith(enable, [](const GameObject& original) { return ostrada::Instantiate(original); });
}

Ref<GameObject> AssetBundleInfo::Instantiate(Vector3 position, Quaternion rotation, bool enable) {
  return InstantiateWith(
      enable, [&](const GameObject& original) { return ostrada::Instantiate(original, position, rotation); });
}

// The user becomes an owner before the load, and so even when there is no main object to give.
Ref<Object> AssetBundleInfo::Require(const Ref<Object>& user) {
  if (!user) return nullptr;
  Retain(user);
  return mainObject();
}

// Here the object is loaded and checked first, so a wrong class leaves no new owner. A null user
// gives null in that case, but raises the error of Retain when the class fits.
Ref<Object> AssetBundleInfo::Require(const Ref<Object>& user, const TypeInfo& type) {
  const Ref<Object> object = mainObject();
  if (!object || !object->Type().IsA(type)) return nullptr;
  Retain(user);
  return object;
}

// Binding to the object keeps the bundle after the component alone is removed. A null component
// takes the other branch, where it gives null.
Ref<Object> AssetBundleInfo::Require(const Ref<Component>& user, bool bind_to_object) {
  return bind_to_object && user ? Require(user->Owner()) : Require(user);
}

// Needs the open bundle: once a Root bundle has given out its main object this finds nothing,
// though mainObject still answers.
Ref<Object> AssetBundleInfo::LoadAsset(const Ref<Object>& user, std::string_view name, const TypeInfo& type) {
  const Ref<Object> asset = bundle ? bundle->LoadAsset(name, type) : nullptr;
  if (asset) Retain(user);
  return asset;
}

template <class T>
Ref<T> AssetBundleInfo::LoadFirst(const Ref<Object>& user) {
  return bundle && !bundle->AssetNames().empty() ? LoadAsset<T>(user, bundle->AssetNames().front()) : nullptr;
}

Ref<AudioClip> AssetBundleInfo::LoadAudioClip(const Ref<Object>& user) { return LoadFirst<AudioClip>(user); }

Ref<Material> AssetBundleInfo::LoadMaterial(const Ref<Object>& user) { return LoadFirst<Material>(user); }

// While the bundle is open, each call loads the first asset as a sprite and replaces what
// mainObject had kept, so later reads of mainObject give the sprite. Once the bundle is closed the
// kept object is used, and user does not become an owner.
Ref<Sprite> AssetBundleInfo::LoadAssetSingleSprite(const Ref<Object>& user) {
  if (bundle) {
    if (bundle->AssetNames().empty()) return nullptr;
    _mainObject = bundle->LoadAsset(bundle->AssetNames().front(), kTypeOf<Sprite>);
    Retain(user);
  }
  return _mainObject.As<Sprite>();
}

Ref<Sprite> AssetBundleInfo::LoadAssetSprite(const Ref<Object>& user, std::string_view name) {
  if (!bundle) return nullptr;
  // The first call loads all assets of the bundle and holds them strongly for as long as the
  // record exists; later calls search the list alone.
  if (AssetObjects.empty()) {
    // An image can be had as a texture or as a sprite; here it counts as the sprite.
    for (const std::string& path : bundle->AssetNames()) {
      const Ref<Object> sprite = bundle->LoadAsset(path, kTypeOf<Sprite>);
      AssetObjects.push_back(sprite ? sprite : bundle->LoadAsset(path));
    }
  }
  // Entries that could not be loaded are null and are passed over. The comparison is exact, case
  // included, and the first object of that name decides.
  const auto found =
      std::ranges::find_if(AssetObjects, [&](const Ref<Object>& asset) { return asset && asset->Name() == name; });
  if (found == AssetObjects.end()) return nullptr;
  Retain(user);
  return found->As<Sprite>();
}

void AssetBundleInfo::DropDeadOwners() {
  if (!IsDisposed()) std::erase_if(*references, [](const WeakRef<Object>& owner) { return !owner.Lock(); });
}

// Dead owners are swept out first, so that an empty list means no living owner. The count may fall
// below 0 through surplus releases, hence the <=. The age must exceed minLifeTime: with 5 and a
// ready time of 100, the record is still in use at 105 and unused just after.
bool AssetBundleInfo::isUnused() {
  DropDeadOwners();
  return isReady && ref_count_ <= 0 && (IsDisposed() || references->empty()) && Time::Now() - _readyTime > minLifeTime;
}

void AssetBundleInfo::Dispose() {
  if (IsDisposed()) return;
  // The handler called below makes the loader drop its pointer, which may be the last one to this
  // record.
  const auto alive = shared_from_this();
  UnloadBundle();
  for (const auto& dependency : *deps) {
    if (!dependency->IsDisposed()) {
      std::vector<std::string>& dependents = *dependency->depChildren;
      if (const auto own = std::ranges::find(dependents, bundleName); own != dependents.end()) dependents.erase(own);
    }
    // Pairs with the Retain in AddDependency, whether or not the dependency was disposed in
    // between. Lowering the count does not unload it; that waits for its own isUnused.
    dependency->Release();
  }
  deps = nullptr;
  depChildren = nullptr;
  references = nullptr;
  // Comes last, so the handler sees a record that is already disposed and a further Dispose from
  // within it returns at once. Taking the handler out also frees what it captured.
  if (const OnUnloadedHandler notify = std::exchange(onUnloaded, nullptr)) notify(alive);
}

void AssetBundleInfo::UnloadBundle() {
  if (!bundle) return;
  if (AssetBundleManager::enableLog() && data)
    Log::Info("Unload : {} >> {}", KindName(data->compositeType), Log::Outside(data->debugName));
  // The member is emptied before the call, so a second UnloadBundle does nothing. The false leaves
  // alive the objects already loaded from the bundle.
  std::exchange(bundle, nullptr)->Unload(false);
}

// Makes the record known to scripts. Overloads are chosen by Pick, which names their parameter
// types; Require and LoadAsset, which also have template forms, are bound through lambdas. Limits
// in the notes are filled in from the constants, so the text follows when those change.
void Describe(TypeBuilder<AssetBundleInfo>& type) {
  using Info = AssetBundleInfo;
  using User = const Ref<Object>&;
  type.About(
          "One loaded bundle, shared by all who asked for it, which stays loaded while it is counted or one of its owners lives.")
      .Constructor<>()
      .Property("onUnloaded", &Info::onUnloaded)
      .Property("bundle", &Info::bundle)
      .Note("nil after Dispose, and once a Root bundle has given out its main object.")
      .Property("bundleName", &Info::bundleName)
      .Note("The bundle's full name, lower-cased.")
      .Property("data", &Info::data)
      .Note(
          "Its entry in the index; the manager's records always have one, while one made with New is nil until a script sets it.")
      .Property("minLifeTime", &Info::minLifeTime)
      .Note(
          "Seconds, {} at first, that an unused bundle stays after the batch of loads that asked for it has ended, or after ResetLifeTime.",
          Info::kDefaultMinLifeTime)
      .Property("isReady", &Info::isReady)
      .ReadOnly("refCount", &Info::refCount)
      .ReadOnly("isUnused", &Info::isUnused)
      .Note(
          "Ready, counted 0 or less, no owner alive, older than minLifeTime: the manager's check every {} s unloads such bundles, {} at most.",
          AssetBundleManager::kSecondsBetweenChecks, AssetBundleManager::kMostRemovalsPerCheck)
      .ReadOnly("mainObject", &Info::mainObject)
      .Note(
          "The bundle's first asset, loaded at the first read, which closes a Root bundle's file; nil when there is none to load or keep.")
      .Method("Retain", Pick<>(&Info::Retain))
      .Note("Counts one more use of the bundle; each needs a Release.")
      .Method("Retain", Pick<User>(&Info::Retain))
      .Parameters("owner")
      .Note(
          "Keeps the bundle while owner lives, held weakly and once; without an owner it raises \"Please set the user!\".")
      .Method("Release", Pick<>(&Info::Release))
      .Method("Release", Pick<User>(&Info::Release))
      .Parameters("owner")
      .Method("AddDependency", &Info::AddDependency, Defaults(nullptr))
      .Parameters("dependency")
      .Note(
          "Counts one use of that record while this one is loaded; one that already depends on this record is refused, and the log says so.")
      .Method("ResetLifeTime", &Info::ResetLifeTime)
      .Note("Starts minLifeTime anew from now, when the record is ready.")
      .Method("Instantiate", Pick<bool>(&Info::Instantiate), Defaults(true))
      .Parameters("enable")
      .Note(
          "A copy of mainObject, which becomes an owner; it also sets mainObject's own active flag to enable. nil when that is no GameObject.")
      .Method("Instantiate", Pick<Vector3, Quaternion, bool>(&Info::Instantiate), Defaults(true))
      .Parameters("position", "rotation", "enable")
      .Note("The same, placed at that world position and rotation.")
      .Method("Require", [](Info& self, User user) { return self.Require(user); })
      .Parameters("user")
      .Note("mainObject, with user as an owner; nil without a user.")
      .Method("Require", [](Info& self, User user, const TypeInfo& of) { return self.Require(user, of); })
      .Parameters("user", "type")
      .Note("mainObject when it is of that class, with user as an owner; else nil.")
      .Method("Require", [](Info& self, const Ref<Component>& user, bool bind) { return self.Require(user, bind); })
      .Parameters("user", "bindToObject")
      .Note("With bindToObject, the component's object becomes the owner in its place.")
      .Method(
          "LoadAsset",
          [](Info& self, User user, std::string_view name, const TypeInfo& of) {
            return self.LoadAsset(user, name, of);
          },
          Defaults(kTypeOf<Object>))
      .Parameters("user", "name", "type")
      .Note(
          "name ignores case, and is a full path or a bare file name, with or without its extension (\"Truck\", \"Truck.prefab\"). user becomes an owner when the asset is found, and a nil user then raises \"Please set the user!\"; nil when it is not found.")
      .Method("LoadAudioClip", &Info::LoadAudioClip)
      .Parameters("user")
      .Note("The bundle's first asset as a clip, as LoadAsset does it.")
      .Method("LoadMaterial", &Info::LoadMaterial)
      .Parameters("user")
      .Note("The bundle's first asset as a material, as LoadAsset does it.")
      .Method("LoadAssetSingleSprite", &Info::LoadAssetSingleSprite)
      .Parameters("user")
      .Note("The bundle's first asset as a sprite, kept as mainObject.")
      .Method("LoadAssetSprite", &Info::LoadAssetSprite)
      .Parameters("user", "name")
      .Note("The sprite of exactly that name among all the bundle's assets.")
      .Method("Dispose", &Info::Dispose)
      .Note(
          "Unloads the bundle now and releases its dependencies, once; what was taken out stays. The manager's table still lists it until a check that runs while no batch of loads is under way: in a game that streams all the time, that may be many seconds.");
}
OSTRADA_REGISTER(AssetBundleInfo);
OSTRADA_REGISTER_DELEGATE("KV.AssetBundles.AssetBundleInfo.OnUnloadedHandler", AssetBundleInfo::OnUnloadedHandler,
                          {"bundle"}, "Called once, with the record, when it is disposed.");

}  // namespace ostrada

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "asset_bundles/asset_bundle_data.h"
#include "asset_bundles/pools.h"
#include "platform/assets.h"
#include "platform/scene.h"

namespace ostrada {

class AudioClip;
class Material;
class Sprite;

/// One loaded bundle, shared by all who asked for it. It stays loaded while it is counted (`Retain`, or a bundle that
/// depends on it) or while one of its owners lives; the manager unloads it some time after both have ended. Whatever
/// takes a `user` makes that object an owner when it finds its asset. Main thread.
class AssetBundleInfo : public std::enable_shared_from_this<AssetBundleInfo> {
 public:
  using OnUnloadedHandler = std::function<void(std::shared_ptr<AssetBundleInfo>)>;

  OnUnloadedHandler onUnloaded;
  Ref<AssetBundle> bundle;  ///< Null after disposal, and after a `Root` bundle has given out its main object.
  std::string bundleName;   ///< The full name, lower-cased.
  std::shared_ptr<AssetBundleData> data;
  static constexpr float kDefaultMinLifeTime = 5;
  float minLifeTime = kDefaultMinLifeTime;  ///< Seconds from the ready time before an unused bundle may go.
  bool isReady = false;

  int refCount() const { return ref_count_; }
  void Retain() { ++ref_count_; }
  void Release() { --ref_count_; }

  /// Owners are held weakly, each once.
  void Retain(const Ref<Object>& owner);
  void Release(const Ref<Object>& owner);

  /// Counts `dependency` once; one that depends on this record, however far down, is left out with an error.
  void AddDependency(const std::shared_ptr<AssetBundleInfo>& dependency);
  void ResetLifeTime();

  /// The bundle's first asset.
  Ref<Object> mainObject();

  /// A copy of the main object, which becomes an owner; null when that is no scene object.
  Ref<GameObject> Instantiate(bool enable = true);
  Ref<GameObject> Instantiate(Vector3 position, Quaternion rotation, bool enable = true);

  /// The main object. Without a user, or when it is no `type`, null.
  Ref<Object> Require(const Ref<Object>& user);
  Ref<Object> Require(const Ref<Object>& user, const TypeInfo& type);
  Ref<Object> Require(const Ref<Component>& user, bool bind_to_object);
  template <class T>
  Ref<T> Require(const Ref<Object>& user) {
    return Require(user, kTypeOf<T>).template As<T>();
  }

  Ref<Object> LoadAsset(const Ref<Object>& user, std::string_view name, const TypeInfo& type);
  template <class T>
  Ref<T> LoadAsset(const Ref<Object>& user, std::string_view name) {
    return LoadAsset(user, name, kTypeOf<T>).template As<T>();
  }

  // The first asset, as that class.
  Ref<AudioClip> LoadAudioClip(const Ref<Object>& user);
  Ref<Material> LoadMaterial(const Ref<Object>& user);
  Ref<Sprite> LoadAssetSingleSprite(const Ref<Object>& user);

  /// By its exact name, among all the bundle's assets.
  Ref<Sprite> LoadAssetSprite(const Ref<Object>& user, std::string_view name);

  /// Ready, not counted, without a living owner, and older than `minLifeTime`.
  bool isUnused();

  /// Closes the bundle, releases its dependencies and calls `onUnloaded`, once. Assets that were taken out stay.
  void Dispose();
  bool IsDisposed() const { return !references; }

 private:
  template <class T>
  Ref<T> LoadFirst(const Ref<Object>& user);
  template <class MakeCopy>
  Ref<GameObject> InstantiateWith(bool enable, MakeCopy make_copy);
  /// Whether this is `record`, or depends on it however far down.
  bool DependsOn(const AssetBundleInfo& record) const;
  void DropDeadOwners();
  void UnloadBundle();

  double _readyTime = 0;
  Ref<Object> _mainObject;
  std::vector<Ref<Object>> AssetObjects;
  int ref_count_ = 0;
  HashSetPool<std::shared_ptr<AssetBundleInfo>>::Loan deps = HashSetPool<std::shared_ptr<AssetBundleInfo>>::Get();
  ListPool<std::string>::Loan depChildren = ListPool<std::string>::Get();
  ListPool<WeakRef<Object>>::Loan references = ListPool<WeakRef<Object>>::Get();
};

}  // namespace ostrada

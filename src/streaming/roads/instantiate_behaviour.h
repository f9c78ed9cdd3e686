#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "streaming/data/records.h"
#include "streaming/roads/instantiate_data.h"

namespace ostrada {

class AssetBundleInfo;
class AssetBundleManager;

/// Draws the road pieces of an instancing file, one call a frame for each group. It loads their models and materials
/// through the `AssetBundleManager` on its own object, and does nothing without one.
class InstantiateBehaviour : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override { m_data.clear(); }

  std::string path = "road.bin";  ///< In the data folder.
  Bounds m_bounds;                ///< Around every placement: a camera that does not see it draws no road.

  /// The groups whose materials have arrived, in that order.
  std::vector<std::shared_ptr<InstantiateData>> m_data;

 private:
  /// A group whose assets are on their way.
  struct Arriving {
    std::shared_ptr<InstantiateData> group;
    SharedText material_path;
    Ref<GameObject> model;
  };

  void BuildGroups();
  void OnModelLoaded(Arriving arriving, AssetBundleInfo& bundle);
  void OnMaterialLoaded(Arriving arriving, AssetBundleInfo& bundle);
  void Load(const SharedText& asset_path, Arriving arriving,
            void (InstantiateBehaviour::*on_loaded)(Arriving, AssetBundleInfo&));

  std::vector<InstantiateDataSerializable> dictData;
  Ref<AssetBundleManager> assetBundleManager;
};

}  // namespace ostrada

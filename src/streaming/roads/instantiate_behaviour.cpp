/*
 * Turns the records of a road file into groups that are drawn each frame. Start reads the records
 * and waits for the bundle manager; BuildGroups then starts a chain of loads for each record,
 * model first and material second, with the unfinished group handed along in Arriving. A group
 * enters m_data, which Update draws, only at the end of its chain, so a failed load leaves out
 * that group alone.
 */
#include "streaming/roads/instantiate_behaviour.h"

#include <utility>

#include "asset_bundles/asset_bundle_info.h"
#include "asset_bundles/asset_bundle_manager.h"
#include "framework/core/util.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/render/renderer.h"
#include "streaming/data/data_files.h"

namespace ostrada {

void InstantiateBehaviour::Start() {
  assetBundleManager = GetComponent<AssetBundleManager>();
  dictData = ReadRoadFile(Files::Join(Util::DataPath(), path));
  if (!assetBundleManager) return;
  // Holds a Ref rather than a bare this: the component may be destroyed before the callback runs,
  // and the Ref then tests false.
  assetBundleManager->Init([self = Ref(*this)] {
    if (self) self->BuildGroups();
  });
}

void InstantiateBehaviour::BuildGroups() {
  // Taking the records out of dictData frees them after the loop, and a repeated call would add no
  // group twice.
  for (const InstantiateDataSerializable& record : std::exchange(dictData, {})) {
    Load(record.m_model_path, {std::make_shared<InstantiateData>(record.m_transforms), record.m_mat_path},
         &InstantiateBehaviour::OnModelLoaded);
  }
}

void InstantiateBehaviour::Load(const SharedText& asset_path, Arriving arriving,
                                void (InstantiateBehaviour::*on_loaded)(Arriving, AssetBundleInfo&)) {
  // An empty path ends the chain here, so a record without a material path is never drawn.
  if (!asset_path || !assetBundleManager) return;
  assetBundleManager->Load(asset_path.OrEmpty(),
                           [self = Ref(*this), arriving, on_loaded](const std::shared_ptr<AssetBundleInfo>& bundle) {
                             if (self && bundle) (*self.*on_loaded)(arriving, *bundle);
                           });
}

void InstantiateBehaviour::OnModelLoaded(Arriving arriving, AssetBundleInfo& bundle) {
  arriving.model = bundle.Instantiate();  // It stays in the scene, which keeps its bundle loaded.
  const Ref<MeshFilter> filter = arriving.model ? arriving.model->GetComponent<MeshFilter>() : nullptr;
  if (!filter) return;
  arriving.group->m_mesh = filter->sharedMesh;
  Load(arriving.material_path, arriving, &InstantiateBehaviour::OnMaterialLoaded);
}

void InstantiateBehaviour::OnMaterialLoaded(Arriving arriving, AssetBundleInfo& bundle) {
  InstantiateData& group = *arriving.group;
  group.m_mat = bundle.Require(*this).As<Material>();
  // The model may have been destroyed while the material was loading; the group is completed all
  // the same.
  const Ref<MeshRenderer> renderer = arriving.model ? arriving.model->GetComponent<MeshRenderer>() : nullptr;
  if (renderer) renderer->SetSharedMaterial(group.m_mat);
  // Needs the mesh set by OnModelLoaded, from which it takes the index counts.
  group.UpdateBuffers();
  m_data.push_back(std::move(arriving.group));
}

void InstantiateBehaviour::Update() {
  for (const auto& group : m_data) group->Draw(m_bounds);
}

void Describe(TypeBuilder<InstantiateBehaviour>& type) {
  type.About(
          "Draws the road pieces of an instancing file, one draw call a frame for each group; it needs an AssetBundleManager on its object.")
      .Base<Behaviour>()
      .Field("path", &InstantiateBehaviour::path)
      .Note("The file's name in the data folder, read in the component's first frame; a missing file draws nothing.")
      .Field("m_bounds", &InstantiateBehaviour::m_bounds)
      .Note("Around every placement: a camera that does not see this box draws no road.");
}
OSTRADA_REGISTER(InstantiateBehaviour);

}  // namespace ostrada

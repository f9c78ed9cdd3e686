#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "streaming/data/shared_text.h"
#include "streaming/trees/scene_object.h"

namespace ostrada {

struct GuideBoardData {
  std::vector<std::string> names;
};

/// The game's streamed object, shared with the scripts. Asked to show or hide, it only puts itself on a list of
/// `QuadDataCache`; the streaming root does the work in its next pass.
class TestSceneObject final : public ISceneObject, public std::enable_shared_from_this<TestSceneObject> {
 public:
  TestSceneObject(const ostrada::Bounds& bounds, Vector3 position, Vector3 rotation, Vector3 size, SharedText resPath,
                  SharedText sharedMaterialPath, SharedText tag, std::int32_t value, SharedText name);

  ostrada::Bounds Bounds() const override { return m_Bounds; }
  bool Contains(Vector3 world_pos) const { return m_Bounds.Contains(world_pos); }
  bool OnShow(Transform* parent) override;
  void OnHide() override;

  /// Shows the object under `parent`: its inactive instance when it has one, or else a new copy of `obj`, of which the
  /// scripts are told when `IsLoadLua`.
  void SetPrefab(const Ref<Object>& obj, const Ref<Transform>& parent, bool IsLoadLua);

  /// Puts the instance under `parent` as recorded, and activates it.
  void PlaceInstance(const Ref<Transform>& parent) const;

  ostrada::Bounds m_Bounds;
  SharedText m_ResPath;  ///< The template's asset path. Without one, the instance is an empty marker object.
  Vector3 m_Position;    ///< Local, under the streaming root.
  Vector3 m_Rotation;    ///< In the world, as Euler angles.
  Vector3 m_Size;        ///< The local scale.
  SharedText m_tag;      ///< Of a marker.
  SharedText m_name;     ///< Of a marker.

  // Carried for the scripts.
  SharedText m_sharedMaterialPath;
  std::int32_t m_value;
  std::shared_ptr<GuideBoardData> guideBoard;

  Ref<GameObject> m_LoadedPrefab;  ///< The instance.
  Ref<Object> m_prefab;            ///< The template that it was copied from.

  /// Whether the last request was to hide. It overrules an earlier show that is still queued or loading.
  bool hide_was_last = false;
};

}  // namespace ostrada

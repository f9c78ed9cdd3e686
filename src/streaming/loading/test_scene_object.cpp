#include "streaming/loading/test_scene_object.h"

#include "framework/core/util.h"
#include "platform/describe.h"
#include "streaming/loading/quad_data_cache.h"

namespace ostrada {

TestSceneObject::TestSceneObject(const ostrada::Bounds& bounds, Vector3 position, Vector3 rotation, Vector3 size,
                                 SharedText resPath, SharedText sharedMaterialPath, SharedText tag, std::int32_t value,
                                 SharedText name)
    : m_Bounds(bounds),
      m_ResPath(std::move(resPath)),
      m_Position(position),
      m_Rotation(rotation),
      m_Size(size),
      m_tag(std::move(tag)),
      m_name(std::move(name)),
      m_sharedMaterialPath(std::move(sharedMaterialPath)),
      m_value(value) {}

bool TestSceneObject::OnShow(Transform*) {
  QuadDataCache::GetInstance()->Add(shared_from_this());
  return false;
}

void TestSceneObject::OnHide() { QuadDataCache::GetInstance()->AddHide(shared_from_this()); }

void TestSceneObject::SetPrefab(const Ref<Object>& obj, const Ref<Transform>& parent, bool IsLoadLua) {
  if (m_LoadedPrefab) {
    if (!m_LoadedPrefab->ActiveSelf()) PlaceInstance(parent);
    return;
  }
  const Ref<GameObject> original = obj.As<GameObject>();
  if (!original) return;
  m_LoadedPrefab = Instantiate(*original);
  PlaceInstance(parent);
  if (IsLoadLua) Util::CallMethod("Game", "quadTreeOnShow", shared_from_this());
}

void TestSceneObject::PlaceInstance(const Ref<Transform>& parent) const {
  GameObject& instance = *m_LoadedPrefab;
  Transform& node = instance.Node();
  node.SetParent(parent, false);
  node.SetLocalPosition(m_Position);
  node.SetEulerAngles(m_Rotation);
  node.SetLocalScale(m_Size);
  instance.SetActive(true);
}

void Describe(TypeBuilder<GuideBoardData>& type) { type.Constructor<>().Field("names", &GuideBoardData::names); }
OSTRADA_REGISTER(GuideBoardData);

/// Scripts pass an asset too, which is not kept.
static std::shared_ptr<TestSceneObject> NewFromScript(const Bounds& bounds, Vector3 position, Vector3 rotation,
                                                      Vector3 size, SharedText resPath, SharedText sharedMaterialPath,
                                                      const Ref<Object>&, SharedText tag, std::int32_t value,
                                                      SharedText name) {
  return std::make_shared<TestSceneObject>(bounds, position, rotation, size, resPath, sharedMaterialPath, tag, value,
                                           name);
}

void Describe(TypeBuilder<TestSceneObject>& type) {
  type.StaticMethod("New", NewFromScript)
      .Property("m_Bounds", &TestSceneObject::m_Bounds)
      .Property("m_ResPath", &TestSceneObject::m_ResPath)
      .Property("m_Position", &TestSceneObject::m_Position)
      .Property("m_Rotation", &TestSceneObject::m_Rotation)
      .Property("m_Size", &TestSceneObject::m_Size)
      .Property("m_sharedMaterialPath", &TestSceneObject::m_sharedMaterialPath)
      .Property("m_tag", &TestSceneObject::m_tag)
      .Property("m_name", &TestSceneObject::m_name)
      .Property("m_value", &TestSceneObject::m_value)
      .Property("guideBoard", &TestSceneObject::guideBoard)
      .Property("m_LoadedPrefab", &TestSceneObject::m_LoadedPrefab)
      .Property("m_prefab", &TestSceneObject::m_prefab)
      .ReadOnly("Bounds", &TestSceneObject::Bounds)
      .Method("Contains", &TestSceneObject::Contains)
      .Method("OnShow", &TestSceneObject::OnShow)
      .Method("OnHide", &TestSceneObject::OnHide)
      .Method("SetPrefab", &TestSceneObject::SetPrefab);
}
OSTRADA_REGISTER(TestSceneObject);

}  // namespace ostrada

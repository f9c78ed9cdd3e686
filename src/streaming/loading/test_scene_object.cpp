/*
 * Gives a streamed object its two roles: a request to the streaming root and the holder of the
 * resulting instance. OnShow and OnHide, called by the load controller, change nothing in the
 * scene and only queue the object on QuadDataCache. The streaming root later takes it from there
 * and comes back through SetPrefab or PlaceInstance, which put m_LoadedPrefab into the scene with
 * the position, rotation and scale stored here.
 */
#include "streaming/loading/test_scene_object.h"

#include "framework/core/util.h"
#include "platform/describe.h"
#include "streaming/loading/quad_data_cache.h"

namespace ostrada {

// The type is written with its namespace because the class has a member called Bounds, which would
// hide it here.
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
  // The cache keeps a shared_ptr, so the object must already be owned by one; otherwise
  // shared_from_this throws std::bad_weak_ptr.
  QuadDataCache::GetInstance()->Add(shared_from_this());
  // No instance has been made at this point, and false tells the controller's routine that it need
  // not wait a frame.
  return false;
}

// Queued even when no instance exists yet, because the hide_was_last that AddHide sets is what
// stops a show still loading.
void TestSceneObject::OnHide() { QuadDataCache::GetInstance()->AddHide(shared_from_this()); }

void TestSceneObject::SetPrefab(const Ref<Object>& obj, const Ref<Transform>& parent, bool IsLoadLua) {
  if (m_LoadedPrefab) {
    // An active instance is left exactly as it is. An inactive one is put back in its stored place
    // and activated, without a call to the scripts. Either way obj is not used.
    if (!m_LoadedPrefab->ActiveSelf()) PlaceInstance(parent);
    return;
  }
  const Ref<GameObject> original = obj.As<GameObject>();
  // A null obj, or an asset that is not a GameObject, leaves the object without an instance, and
  // the scripts are not told.
  if (!original) return;
  // Set before PlaceInstance, which works on m_LoadedPrefab. The template is not recorded here;
  // m_prefab stays as the caller left it.
  m_LoadedPrefab = Instantiate(*original);
  PlaceInstance(parent);
  if (IsLoadLua) Util::CallMethod("Game", "quadTreeOnShow", shared_from_this());
}

void TestSceneObject::PlaceInstance(const Ref<Transform>& parent) const {
  // Requires an instance: there is no test for null, so callers make or check m_LoadedPrefab
  // first.
  GameObject& instance = *m_LoadedPrefab;
  Transform& node = instance.Node();
  // Parenting comes first because the position and scale set below are relative to the parent, and
  // a rotation in the world would turn with a parent set afterwards. With false the node's old
  // place in the world is not preserved, which does not matter as all three values are
  // overwritten.
  node.SetParent(parent, false);
  node.SetLocalPosition(m_Position);
  node.SetEulerAngles(m_Rotation);
  node.SetLocalScale(m_Size);
  // Last, so that the instance becomes active only when it is in place.
  instance.SetActive(true);
}

void Describe(TypeBuilder<GuideBoardData>& type) {
  type.About("Names that a TestSceneObject carries for the scripts, in its guideBoard.")
      .Constructor<>()
      .Field("names", &GuideBoardData::names);
}
OSTRADA_REGISTER(GuideBoardData);

/// Scripts pass an asset too, which is not kept.
static std::shared_ptr<TestSceneObject> NewFromScript(const Bounds& bounds, Vector3 position, Vector3 rotation,
                                                      Vector3 size, SharedText resPath, SharedText sharedMaterialPath,
                                                      const Ref<Object>&, SharedText tag, std::int32_t value,
                                                      SharedText name) {
  // The unnamed parameter above keeps the asset's place between sharedMaterialPath and tag, in
  // line with the names listed in the description below; without it, the later arguments would
  // shift by one.
  return std::make_shared<TestSceneObject>(bounds, position, rotation, size, resPath, sharedMaterialPath, tag, value,
                                           name);
}

// Scripts are offered New and no constructor. New builds the object with make_shared, which gives
// it the owner that shared_from_this in OnShow, OnHide and SetPrefab relies on.
void Describe(TypeBuilder<TestSceneObject>& type) {
  type.About(
          "The game's streamed object, shared with the scripts: asked to show or hide, it queues itself on QuadDataCache for the streaming root.")
      .StaticMethod("New", NewFromScript)
      .Parameters("bounds", "position", "rotation", "size", "resPath", "sharedMaterialPath", "asset", "tag", "value",
                  "name")
      .Note("The asset is not kept: a new object has no instance and no template.")
      .Property("m_Bounds", &TestSceneObject::m_Bounds)
      .Note("Its box in the world, which the detector meets.")
      .Property("m_ResPath", &TestSceneObject::m_ResPath)
      .Note("The asset path of its template; nil makes its instance an empty marker object.")
      .Property("m_Position", &TestSceneObject::m_Position)
      .Note("The instance's local position, under the streaming root.")
      .Property("m_Rotation", &TestSceneObject::m_Rotation)
      .Note("The instance's rotation in the world, as Euler angles in degrees.")
      .Property("m_Size", &TestSceneObject::m_Size)
      .Note("The instance's local scale.")
      .Property("m_sharedMaterialPath", &TestSceneObject::m_sharedMaterialPath)
      .Note("Carried for the scripts, like m_value and guideBoard.")
      .Property("m_tag", &TestSceneObject::m_tag)
      .Note("The tag of a marker object.")
      .Property("m_name", &TestSceneObject::m_name)
      .Note("The name of a marker object.")
      .Property("m_value", &TestSceneObject::m_value)
      .Property("guideBoard", &TestSceneObject::guideBoard)
      .Property("m_LoadedPrefab", &TestSceneObject::m_LoadedPrefab)
      .Note("The instance: nil until a show has made it, and once a pass has destroyed it far from the camera.")
      .Property("m_prefab", &TestSceneObject::m_prefab)
      .Note(
          "The template that the instance was copied from; nil until its bundle has arrived, and with the instance gone.")
      .ReadOnly("Bounds", &TestSceneObject::Bounds)
      .Note("The same as m_Bounds.")
      .Method("Contains", &TestSceneObject::Contains)
      .Parameters("worldPos")
      .Note("Whether the point is in m_Bounds, faces included.")
      .Method("OnShow", &TestSceneObject::OnShow)
      .Parameters("parent")
      .Note("Queues it to be shown by the streaming root's next pass, and returns false; parent is not used.")
      .Method("OnHide", &TestSceneObject::OnHide)
      .Note("Queues it to be hidden by the streaming root's next pass.")
      .Method("SetPrefab", &TestSceneObject::SetPrefab)
      .Parameters("obj", "parent", "isLoadLua")
      .Note(
          "Shows its inactive instance under parent, or else a new copy of obj; only a new copy calls Game.quadTreeOnShow.");
}
OSTRADA_REGISTER(TestSceneObject);

}  // namespace ostrada

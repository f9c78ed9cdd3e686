/*
 * Three separate probes, each working on the object or scene it is put into and reporting through
 * the log. Two do all their work in Start; the snapshot one takes its texture in Start and then
 * waits in Update for a key.
 */
#include "driving/developer/scene_probes.h"

#include "driving/vehicle/anchor.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/settings.h"
#include "platform/ui/rect_transform.h"

namespace ostrada {
namespace {

constexpr Vector3 kProbePosition{10, 20, 0};
constexpr Vector2 kProbeSize{20, 50};
constexpr const char* kDefaultName = "GameObject";

// An empty setting counts as none and gives the persistent data folder.
const std::string& SnapshotFolder() {
  const std::string& folder = Settings::Current().Text("debug.snapshotFolder");
  return folder.empty() ? Application::PersistentDataPath() : folder;
}

}  // namespace

void Rect001::Start() {
  RectTransform& rectangle = RectTransform::Of(*this);
  rectangle.SetLocalPosition(kProbePosition);
  rectangle.SetSizeDelta(kProbeSize);
  // Read back from the rectangle, not from the constants, so the log shows what it really holds.
  Log::Info("{}", ostrada::ToString(rectangle.LocalPosition()));
  Log::Info("{}", Value::Of(rectangle.SizeDelta()).ToString());
}

// The texture is looked up once; if the camera is given another target later, the snapshots still
// come from this one.
void SaveRenderTexture::Start() { _texture = Owner().RequireComponent<Camera>()->targetTexture; }

void SaveRenderTexture::Update() {
  if (!Input::GetKeyUp(KeyCode::S)) return;
  const Bitmap picture = Anchor(*this, _texture, "camera with a target texture").Read();
  // The name has no number or time in it, so each snapshot of the same object goes to the same
  // path.
  Files::Write(Files::Join(SnapshotFolder(), Name() + ".png"), picture.EncodePng());
  Log::Info("保存完成");
}

/// A search gives only the first of a name, so each one found goes by its number until all are counted.
void Testinput::Start() {
  std::vector<Ref<GameObject>> found;
  int counter = 1;
  // The loop ends only because each object found loses the name; otherwise the search would give
  // the same one for ever. Three such objects become "1", "2" and "3", and the fourth search finds
  // nothing.
  while (const Ref<GameObject> object = GameObject::Find(kDefaultName)) {
    object->SetName(std::to_string(counter));
    found.push_back(object);
    Log::Info("{}", ++counter);
  }
  // The names come back only after the last search, or it would find these objects again. For
  // those three, the count logged below is 3.
  for (const Ref<GameObject>& object : found) object->SetName(kDefaultName);
  Log::Info("重名对象为{}", found.size());
}

void Describe(TypeBuilder<Rect001>& type) {
  type.About(
          "For developers: gives its layout rectangle a fixed place and size in its first frame, and logs what it reads back.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(Rect001);

void Describe(TypeBuilder<SaveRenderTexture>& type) {
  type.About(
          "For developers: when the key S is released, saves the target texture of the camera beside it as a PNG file.")
      .Base<Behaviour>()
      .Field("_image", &SaveRenderTexture::_image)
      .Note("Scenes may set it; nothing reads it.");
}
OSTRADA_REGISTER(SaveRenderTexture);

void Describe(TypeBuilder<Testinput>& type) {
  type.About("For developers: logs, in its first frame, how many active objects are still named \"GameObject\".")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(Testinput);

}  // namespace ostrada

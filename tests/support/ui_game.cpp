/*
 * Loads the UI and plays a user's part in it, by placing elements on a canvas and injecting input
 * events. Input is only queued, so each gesture also runs frames for the game to react to it.
 * Positions are screen pixels throughout.
 */
#include "support/ui_game.h"

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/input.h"
#include "ui/language/language_manager.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {

void StartUi(Game& game) {
  AssetBundleManager::Instance().Init([] {
    LanguageManager::Instance();
    UIManager::Instance()->LoadRoot(nullptr);
  });
  const auto ready = [&] {
    // Texts, textures and root prefab must all be there; the first two show only in the log.
    return game.Logged("初始化多语言") && game.Logged("初始化纹理多语言") && UIManager::Instance()->RootPrefab;
  };
  if (!game.RunUntil(ready)) throw Error("the UI root has not loaded");
}

UiGame::UiGame(GameOptions options)
    : Game(std::move(options)), canvas(GameObject::New("Canvas", kTypeOf<RectTransform>)->AddComponent<Canvas>()) {}

RectTransform& UiGame::AddRectangle(const Rect& area, const Ref<Component>& parent) {
  RectTransform& rectangle = RectTransform::Of(GameObject::New("Element", kTypeOf<RectTransform>)->Node());
  rectangle.SetParent(parent ? parent->Node() : canvas->Node(), false);
  // With both anchors in the parent's lower left corner, offsets are plain distances from it: {10,
  // 20, 20, 20} gives (10, 20) and (30, 40).
  rectangle.SetAnchors({0, 0}, {0, 0});
  rectangle.SetOffsets(area.Min(), area.Max());
  return rectangle;
}

Ref<ScrollRect> UiGame::AddScrollView(const Rect& area) {
  GameObject& view = Add<Image>(area)->Owner();
  view.AddComponent<RectMask>();
  return view.AddComponent<ScrollRect>();
}

void UiGame::Finger(Vector2 position, bool down, int finger) {
  Input::Inject(FingerEvent{finger, position, down});
  RunFrames(1);
}

void UiGame::Click(Vector2 position) {
  Input::Inject(MouseMoveEvent{position});
  // Press and release are both queued before a frame runs.
  for (bool down : {true, false}) Input::Inject(KeyEvent{KeyCode::Mouse0, down});
  RunFrames(2);
}

void UiGame::Click(const Component& target) {
  const RectTransform& rectangle = RectTransform::Of(target);
  const Vector3 middle = rectangle.TransformPoint({rectangle.LocalRect().Min() + rectangle.Size() / 2.0f, 0});
  const Ref<Camera> camera = target.Owner().GetComponentInParent<Canvas>()->EventCamera();
  // Without an event camera the canvas is an overlay, and its world points are screen points
  // already.
  Click(Vector2(camera ? camera->WorldToScreenPoint(middle) : middle));
}

void UiGame::Drag(Vector2 from, Vector2 to, int frames) {
  // Both ends are included: 2 frames from 400 to 300 touch 400, 350 and 300, and the release takes
  // one more. `frames` must be at least 1, as it divides.
  for (int frame = 0; frame <= frames; ++frame) Finger(Lerp(from, to, static_cast<float>(frame) / frames), true);
  Finger(to, false);
}

}  // namespace ostrada

/*
 * Checks how cameras map points, keep matrices that were set, and tell listeners about visibility.
 * Expected pixels are worked out by hand from the camera's place and viewport, then compared with
 * a drawn picture. Watcher records the calls it gets in order, and a test may hook into its render
 * call to change the scene in the middle of a frame. The tests of visibility and of listeners
 * switch drawing off, as the calls must come all the same.
 */
#include <gmock/gmock.h>

#include "platform/describe.h"
#include "platform/screen.h"
#include "support/stage.h"

namespace ostrada {
namespace {

using testing::ElementsAre;

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 0.01f; }

// The call is recorded before the hook runs, so the list stays in order even if the hook itself
// causes further rendering.
struct Watcher : Behaviour, RendererListener {
  std::vector<std::string> calls;
  std::function<void(Camera&)> will_render;

  void OnBecameVisible() override { calls.push_back("visible"); }
  void OnBecameInvisible() override { calls.push_back("invisible"); }
  void OnWillRenderObject(Camera& camera) override {
    calls.push_back("render");
    if (will_render) will_render(camera);
  }
};
void Describe(TypeBuilder<Watcher>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER_AS("VisibilityWatcher", Watcher);

TEST(Camera, APointIsDrawnWhereItIsSaidToBeAndConvertsBack) {
  Stage stage;
  Screen::SetResolution(200, 50);
  Camera& camera = *stage.camera;
  camera.orthographic = false;
  camera.fieldOfView = 90;
  // The viewport is the right half of 200 by 50 pixels, so it is 100 by 50 with an aspect of 2. At
  // 10 units ahead, 90 degrees shows 10 units up and 20 to the side: 0.5 + 5/20 and 0.5 + 10/40
  // both give 0.75. On the screen that is 100 + 75 = 175 and 37.5.
  camera.rect = {0.5f, 0, 0.5f, 1};
  camera.Node().SetPositionAndRotation({1, 2, 3}, Euler({0, 90, 0}));
  // The scale must not affect the view; the numbers below hold for an unscaled camera.
  camera.Node().SetLocalScale(Vector3(3));

  const Vector3 world(11, 7, -7);  // 10 ahead, 5 up and 10 to the right.
  EXPECT_THAT(camera.WorldToViewportPoint(world), IsNear(Vector3(0.75f, 0.75f, 10)));
  EXPECT_THAT(camera.WorldToScreenPoint(world), IsNear(Vector3(175, 37.5f, 10)));
  EXPECT_THAT(camera.ScreenToWorldPoint({175, 37.5f, 10}), IsNear(world));
  const Ray ray = camera.ScreenPointToRay({175, 37.5f, 0});
  EXPECT_THAT(ray.GetPoint(glm::distance(ray.origin, world)), IsNear(world));

  // The square's lower left corner lies on the point. One unit is 2.5 pixels at this depth, so the
  // square starts at column 175 and leaves 174 black.
  stage.AddSquare({0, 0, 1, 1}, Stage::kRed)->Node().SetPositionAndRotation(world, camera.Node().Rotation());
  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(175, 38), Stage::kRed);
  EXPECT_EQ(picture.At(174, 38), Stage::kBlack);
}

TEST(Camera, MatricesThatAreSetHoldUntilTheyAreReset) {
  Stage stage;
  Camera& camera = *stage.camera;
  stage.AddSquare({100, 0, 8, 8}, Stage::kRed);
  // Multiplied on the right, the shift acts on world positions and brings the square from x = 100
  // to 0.
  camera.SetWorldToCameraMatrix(camera.WorldToCameraMatrix() * TRS({-100, 0, 0}, kNoRotation, Vector3(1)));
  // Multiplied on the left, it acts on clip space, where 1 is half the height: 32 pixels up, from
  // row 4 to 36.
  camera.SetProjectionMatrix(TRS({0, 1, 0}, kNoRotation, Vector3(1)) * camera.ProjectionMatrix());
  EXPECT_EQ(stage.Draw().At(4, 36), Stage::kRed);
  camera.ResetProjectionMatrix();
  EXPECT_EQ(stage.Draw().At(4, 4), Stage::kRed);
  camera.ResetWorldToCameraMatrix();
  EXPECT_EQ(stage.Draw().At(4, 4), Stage::kBlack);
}

TEST(Camera, VisibilityFollowsAllCamerasAlsoWhenNothingIsDrawn) {
  Stage stage({.draw = false});
  const Ref<Renderer> square = stage.AddSquare({0, 0, 8, 8}, Stage::kRed);
  const Ref<Watcher> watcher = square->Owner().AddComponent<Watcher>();
  const Ref<Camera> second = stage.AddCamera();
  const auto calls_of_a_frame = [&] {
    stage.RunFrames(1);
    return std::exchange(watcher->calls, {});
  };
  EXPECT_THAT(calls_of_a_frame(), ElementsAre("visible", "render", "render"));
  // At z = 10 this camera has passed the square and looks away from it. The second camera still
  // sees it, so one render call remains and "invisible" must wait until that camera is disabled.
  stage.camera->Node().SetPosition({32, 32, 10});
  EXPECT_THAT(calls_of_a_frame(), ElementsAre("render"));
  EXPECT_TRUE(square->IsVisible());
  second->SetEnabled(false);
  EXPECT_THAT(calls_of_a_frame(), ElementsAre("invisible"));
  EXPECT_FALSE(square->IsVisible());
  EXPECT_THAT(calls_of_a_frame(), ElementsAre());
}

/// A listener is told from the frame after it is added, also by one that was added during a call, and no longer once
/// it is destroyed, however many frames the object's other listeners were told before.
TEST(Camera, ListenersThatComeAndGoAreToldWhileTheyAreThere) {
  Stage stage({.draw = false});
  const Ref<Renderer> square = stage.AddSquare({0, 0, 8, 8}, Stage::kRed);
  const Ref<Watcher> first = square->Owner().AddComponent<Watcher>();
  Ref<Watcher> added_in_a_call;
  first->will_render = [&](Camera&) {
    if (!added_in_a_call) added_in_a_call = square->Owner().AddComponent<Watcher>();
  };
  stage.RunFrames(2);
  const Ref<Watcher> later = square->Owner().AddComponent<Watcher>();
  stage.RunFrames(1);
  Destroy(first);  // at the end of the next frame
  stage.RunFrames(2);
  EXPECT_FALSE(first);
  EXPECT_THAT(added_in_a_call->calls, ElementsAre("render", "render", "render", "render", "render"));
  // It was added after the square had become visible, so it gets a render call for three frames
  // but no "visible".
  EXPECT_THAT(later->calls, ElementsAre("render", "render", "render"));
}

TEST(Camera, AListenerMayRenderAnotherCameraAndSwitchThingsOffMeanwhile) {
  Stage stage;
  const Ref<Camera> inner = stage.AddCamera();
  inner->SetEnabled(false);
  // Without layers the inner camera sees no objects, so its picture is plain green and the
  // mirror's listener is not called again for it.
  inner->cullingMask = 0;
  inner->backgroundColor = Stage::kGreen.ToColor();
  inner->targetTexture = Make<RenderTexture>(4, 4);
  const Ref<Renderer> mirror = stage.AddSquare({0, 0, 64, 64}, Stage::kWhite);
  const Ref<Renderer> in_front = stage.AddSquare({0, 0, 64, 64}, Stage::kRed, -1);
  mirror->Owner().AddComponent<Watcher>()->will_render = [&](Camera& outer) {
    inner->Render();
    mirror->SharedMaterial()->SetTexture("_MainTex", inner->targetTexture);
    // The red square is nearer and would cover the mirror. Switching it off here must still count
    // for the frame in progress.
    in_front->Owner().SetActive(false);
    // The outer camera is already rendering, so starting it again from within its own frame is an
    // error.
    EXPECT_THROW(outer.Render(), Error);
  };
  EXPECT_EQ(stage.Draw().At(60, 60), Stage::kGreen);
}

}  // namespace
}  // namespace ostrada

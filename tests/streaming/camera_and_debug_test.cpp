/*
 * Checks what counts as seen by a camera and what the debugging aids draw and log. The detector is
 * asked about boxes and points around a turned perspective camera, beside a second detector that
 * has no camera. The drawing test compares single pixels of a rendered picture, and the last test
 * counts log lines over three frames.
 */
#include <gmock/gmock.h>

#include "platform/settings.h"
#include "streaming/debug/gizmos_ex.h"
#include "streaming/debug/is_render_by_camera.h"
#include "streaming/detectors/bounds_ex.h"
#include "streaming/detectors/scene_camera_detector.h"
#include "support/stage.h"

namespace ostrada {
namespace {

TEST(CameraDetector, MissesOnlyABoxWhollyBeyondOnePlane) {
  Stage stage(GameOptions{});
  stage.camera->orthographic = false;
  stage.camera->Node().SetPositionAndRotation({0, 0, 0}, Euler({0, 90, 0}));
  const auto detector = stage.camera->Owner().AddComponent<SceneCameraDetector>();
  const auto blind = GameObject::New("no camera")->AddComponent<SceneCameraDetector>();
  stage.RunFrames(1);
  struct Case {
    Vector3 center;
    bool detected;
    int code;
  };
  // Turned by 90 degrees, the camera looks along +x. The code judges the centre alone: 0.1 ahead
  // is too near and gives 16, yet the box around it reaches into view and is detected.
  for (auto [center, detected, code] : {Case{{10, 0, 0}, true, 0}, Case{{0.1f, 0, 0}, true, 16},
                                        Case{{1100, 0, 0}, false, 32}, Case{{10, 0, 20}, false, 1}}) {
    EXPECT_EQ(detector->IsDetected({center, Vector3(1)}), detected) << ToString(center);
    EXPECT_EQ(detector->GetDetectedCode(center.x, center.y, center.z, true), code) << ToString(center);
    EXPECT_FALSE(blind->IsDetected({center, Vector3(1)}));
    // Without a camera the code is 0 as well, so 0 alone does not prove that a point is in view.
    EXPECT_EQ(blind->GetDetectedCode(center.x, center.y, center.z, true), 0);
  }
  EXPECT_TRUE(BoundsEx::IsBoundsInCameraEx({{10, 0, 20}, Vector3(1)}, *stage.camera, -3, 0, 0, 0));
}

TEST(DebugDrawing, ShowsAScriptsLinesAndBoxesUntilClearedAndACamerasVolume) {
  Stage stage;
  Settings::Current().SetFlag("debug.gizmos", true);
  stage.Lua(R"(
    local V = Engine.Vector3.New
    gizmos = Engine.GameObject.New("gizmos"):AddComponent(DrawGizmosBehaviour)
    gizmos:AddDraw(V(0, 60.5, 0), V(64, 60.5, 0))
    gizmos:AddBound(V(8.5, 8.5, 0), V(4, 8, 6)))");
  const Ref<Camera> small = Stage::AddCamera();
  small->SetEnabled(false);
  small->orthographicSize = 10.5f;
  // The plain volume is 10.5 wide to either side, with edges in columns 21 and 42. Here the right
  // edge moves out by 10.5 * 20 / 21 = 10, to column 52.
  GizmosEx::DrawViewFrustumEx(*small, 0, 20 / 21.0f, 0, 0, Stage::kGreen.ToColor());
  small->farClipPlane = 20;
  GizmosEx::DrawViewFrustum(*small, Stage::kGreen.ToColor());

  const Bitmap picture = stage.Draw();
  for (auto [x, y] : {std::pair{30, 60}, {10, 8}, {8, 12}}) EXPECT_EQ(picture.At(x, y), Stage::kRed) << x << ", " << y;
  for (const int x : {21, 42, 52}) EXPECT_EQ(picture.At(x, 32), Stage::kGreen) << x;
  // Only the edges of the box are drawn, so its middle stays black.
  EXPECT_EQ(picture.At(8, 8), Stage::kBlack);
  stage.Lua("gizmos:ClearDraw()");
  const Bitmap cleared = stage.Draw();
  EXPECT_EQ(cleared.At(30, 60), Stage::kBlack);
  EXPECT_EQ(cleared.At(10, 8), Stage::kBlack);
}

TEST(DebugDrawing, LogsWhetherARendererIsSeen) {
  Stage stage(GameOptions{});
  stage.AddSquare({0, 0, 8, 8}, Stage::kRed)->Owner().AddComponent<IsRenderByCamera>();
  stage.RunFrames(2);
  stage.camera->useOcclusionCulling = true;
  stage.RunFrames(1);
  // One line for each of the three frames: one unseen, two seen.
  EXPECT_EQ(stage.Logged("red cube not Visible"), 1);
  EXPECT_EQ(stage.Logged("red cube is Visible"), 2);
  EXPECT_EQ(stage.Logged("currrent occluson is using"), 1);
}

}  // namespace
}  // namespace ostrada

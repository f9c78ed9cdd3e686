/*
 * Answers detection queries from the view of a camera that Start finds on the same object. Boxes
 * go to the test in BoundsEx, while points become clip-space out-codes through CalculateCullCode,
 * which derived classes may replace.
 */
#include "streaming/detectors/scene_camera_detector.h"

#include "platform/describe.h"
#include "platform/render/camera.h"
#include "streaming/detectors/bounds_ex.h"
#include "streaming/detectors/matrix_ex.h"

namespace ostrada {

void SceneCameraDetector::Start() { m_Camera = GetComponent<Camera>(); }

bool SceneCameraDetector::IsDetected(const Bounds& bounds) const {
  // The pointer is empty until Start has run, and stays so on an object without a camera.
  return m_Camera && BoundsEx::IsBoundsInCamera(bounds, *m_Camera);
}

std::int32_t SceneCameraDetector::GetDetectedCode(float x, float y, float z, bool) const {
  if (!m_Camera) return 0;
  // The product applies the world-to-camera matrix first, then the projection. The w of 1 makes
  // the camera's translation count.
  return CalculateCullCode({x, y, z, 1}, m_Camera->ProjectionMatrix() * m_Camera->WorldToCameraMatrix());
}

// The code is 0 for a point inside all six planes; one beyond the left and top planes gives 1 + 8
// = 9.
std::int32_t SceneCameraDetector::CalculateCullCode(Vector4 position, const Matrix4x4& matrix) const {
  return MatrixEx::ComputeOutCode(position, matrix);
}

void Describe(TypeBuilder<SceneCameraDetector>& type) {
  type.About(
          "Detects what the camera on its own object sees; it detects nothing without one, and the streaming does not use it.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(SceneCameraDetector);

void Describe(TypeBuilder<SceneCameraExDetector>& type) {
  type.About("Margins of a camera detector that scenes may set; it has no behaviour.")
      .Base<Behaviour>()
      .Field("horizontalExtDis", &SceneCameraExDetector::horizontalExtDis)
      .Field("topExtDis", &SceneCameraExDetector::topExtDis)
      .Field("bottomExtDis", &SceneCameraExDetector::bottomExtDis);
}
OSTRADA_REGISTER(SceneCameraExDetector);

}  // namespace ostrada

#include "streaming/detectors/scene_transform_ex_detector.h"

#include "platform/describe.h"

namespace ostrada {

void SceneTransformExDetector::Follow() {
  if (!detector) return;
  detector->SetPosition(Node().LocalPosition() + Vector3(detector->OffsetX, detector->OffsetY, detector->OffsetZ));
}

void SceneTransformExDetector::Update() {
  if (!detector) return;
  Follow();
  detector->detectorSize = {width, yHeight, height};
  detector->detectorCenter = detector->Position();
}

void Describe(TypeBuilder<SceneDetectorBase>& type) {
  type.Property("Position", &SceneDetectorBase::Position, &SceneDetectorBase::SetPosition)
      .Property("OffsetX", &SceneDetectorBase::OffsetX)
      .Property("OffsetY", &SceneDetectorBase::OffsetY)
      .Property("OffsetZ", &SceneDetectorBase::OffsetZ);
}
OSTRADA_REGISTER(SceneDetectorBase);

void Describe(TypeBuilder<SceneTransformExDetector>& type) {
  type.Base<Behaviour>()
      .Field("leftExtDis", &SceneTransformExDetector::leftExtDis)
      .Field("rightExtDis", &SceneTransformExDetector::rightExtDis)
      .Field("topExtDis", &SceneTransformExDetector::topExtDis)
      .Field("bottomExtDis", &SceneTransformExDetector::bottomExtDis)
      .Field("width", &SceneTransformExDetector::width)
      .Field("height", &SceneTransformExDetector::height)
      .Field("yHeight", &SceneTransformExDetector::yHeight);
}
OSTRADA_REGISTER(SceneTransformExDetector);

}  // namespace ostrada

/*
 * Moves a box detector along with the node that carries this component. Follow updates only the
 * detector's position, while Update also rebuilds the box from that position and the size fields.
 * Without a detector both do nothing.
 */
#include "streaming/detectors/scene_transform_ex_detector.h"

#include "platform/describe.h"

namespace ostrada {

// Called on its own, this leaves the box where the last Update put it, because the box is centred
// on detectorCenter and not on Position().
void SceneTransformExDetector::Follow() {
  if (!detector) return;
  // The position is relative to the node's parent, so it equals the world position only when the
  // parent adds no transform.
  detector->SetPosition(Node().LocalPosition() + Vector3(detector->OffsetX, detector->OffsetY, detector->OffsetZ));
}

void SceneTransformExDetector::Update() {
  if (!detector) return;
  // Must come before the centre is read below, or the box would trail the node by one update.
  Follow();
  // Copied at each update, so a changed field takes effect at the next one. The order is x, y, z:
  // width 100, yHeight 20 and height 60 reach 50 units along x, 10 up and down, and 30 along z
  // from the centre.
  detector->detectorSize = {width, yHeight, height};
  detector->detectorCenter = detector->Position();
}

void Describe(TypeBuilder<SceneDetectorBase>& type) {
  type.About("A detector that something carries through the world; the load controller asks its tree what it meets.")
      .Property("Position", &SceneDetectorBase::Position, &SceneDetectorBase::SetPosition)
      .Note("The load controller queries its tree only when this has changed since its last query, from the origin on.")
      .Property("OffsetX", &SceneDetectorBase::OffsetX)
      .Note(
          "Added to the carrier's position, like OffsetY and OffsetZ; the streaming root copies GameRoot.Offset into them.")
      .Property("OffsetY", &SceneDetectorBase::OffsetY)
      .Property("OffsetZ", &SceneDetectorBase::OffsetZ);
}
OSTRADA_REGISTER(SceneDetectorBase);

void Describe(TypeBuilder<SceneTransformExDetector>& type) {
  type.About("On the main camera: carries the streaming's box detector along, centred on the camera's local position.")
      .Base<Behaviour>()
      .Field("leftExtDis", &SceneTransformExDetector::leftExtDis)
      .Note("Scenes may set this and the next three; they have no effect.")
      .Field("rightExtDis", &SceneTransformExDetector::rightExtDis)
      .Field("topExtDis", &SceneTransformExDetector::topExtDis)
      .Field("bottomExtDis", &SceneTransformExDetector::bottomExtDis)
      .Field("width", &SceneTransformExDetector::width)
      .Note("The box's size along x, in units.")
      .Field("height", &SceneTransformExDetector::height)
      .Note("The box's size along z, in units.")
      .Field("yHeight", &SceneTransformExDetector::yHeight)
      .Note("The box's size along y: an object is met only when its box comes within half of it above or below.");
}
OSTRADA_REGISTER(SceneTransformExDetector);

}  // namespace ostrada

#pragma once

#include <memory>

#include "platform/scene.h"
#include "streaming/detectors/detector.h"

namespace ostrada {

/// Sits on the main camera and carries the box detector along, centred on the camera's local position.
class SceneTransformExDetector : public Behaviour {
 public:
  void Awake() override { detector = std::make_shared<SceneTransformDetector>(); }
  void Start() override { Follow(); }
  void Update() override;

  std::shared_ptr<SceneTransformDetector> detector;

  float width = 80;   ///< The box's size along x.
  float height = 80;  ///< Along z.
  float yHeight = 2;  ///< Along y.

  // Scenes may set these; they have no effect.
  float leftExtDis = 0, rightExtDis = 0, topExtDis = 0, bottomExtDis = 0;

 private:
  void Follow();
};

}  // namespace ostrada

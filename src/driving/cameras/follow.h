#pragma once

#include "platform/scene.h"

namespace ostrada {

/// The chase camera: it eases its node to a place behind and above the player's car, and looks just over the car. The
/// car, tagged "car", must be there on its first frame. Once the car is gone, the node stays where it is.
class Follow : public Behaviour {
 public:
  Ref<Transform> carTransform;
  Vector3 offset{0};  ///< In the car's space. The first frame sets it.

  void Start() override;
  void LateUpdate() override;
};

}  // namespace ostrada

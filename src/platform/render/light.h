#pragma once

#include "platform/scene.h"

namespace ostrada {

/// A directional light: it shines everywhere along its node's forward direction, and casts no shadows. Shaders get the
/// first four that were enabled.
class Light : public Behaviour {
 public:
  Color color = kWhite;
  float intensity = 1;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ostrada

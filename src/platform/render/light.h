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

/// How the world looks apart from its objects. A singleton.
struct RenderSettings {
  Color ambientLight{0.4f, 0.4f, 0.4f};
};

}  // namespace ostrada

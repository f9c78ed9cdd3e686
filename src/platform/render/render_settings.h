#pragma once

#include "platform/render/material.h"
#include "platform/scene.h"

namespace ostrada {

/// How the world looks apart from its objects. A singleton.
struct RenderSettings {
  static constexpr Color kDefaultAmbientLight{0.4f, 0.4f, 0.4f};

  Color ambientLight = kDefaultAmbientLight;
  Ref<Material> skybox;     ///< For the cameras that clear to the skybox.
  int pixelLightCount = 4;  ///< How many of the lights a shader may work out for each pixel.
};

/// A scene's own render settings. They hold from when it is enabled until it is disabled or another one is enabled.
class SceneLighting : public Behaviour {
 public:
  Color ambientLight = RenderSettings::kDefaultAmbientLight;
  Ref<Material> skybox;

  void OnEnable() override;
  void OnDisable() override;
};

/// While enabled, gives the camera beside it another sky than the scene's.
class Skybox : public Behaviour {
 public:
  Ref<Material> material;
};

}  // namespace ostrada

#pragma once

#include "platform/render/material.h"
#include "platform/scene.h"

namespace ostrada {

/// The base of the image effects, which sit beside a camera.
class PostEffectsBase : public Behaviour {
 public:
  /// `material` while it is one of `shader`, and otherwise a new one. Null when the shader is missing or unsupported.
  static Ref<Material> CheckShaderAndCreateMaterial(const Ref<Shader>& shader, const Ref<Material>& material);

  bool CheckSupport() const { return true; }
  void CheckResources() const {}
  void NotSupported() { SetEnabled(false); }

  void Start() final { OnStart(); }

 protected:
  virtual void OnStart() {}

  /// Brings `cached` up to date with `shader`, and returns it.
  static Ref<Material> Refresh(Ref<Material>& cached, const Ref<Shader>& shader) {
    return cached = CheckShaderAndCreateMaterial(shader, cached);
  }
};

}  // namespace ostrada

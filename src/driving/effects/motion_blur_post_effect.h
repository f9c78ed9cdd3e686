#pragma once

#include "driving/effects/motion_source.h"
#include "driving/effects/post_effects_base.h"

namespace ostrada {

/// An image effect that smears the picture along the camera's movement, the more the faster the car tagged "car" goes.
class MotionBlurPostEffect : public PostEffectsBase, public ImageEffect {
 public:
  Ref<Shader> shader;
  float blur_size = 0;  ///< Scenes may set it, but the car's speed alone decides.

  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

 private:
  void OnStart() override { motion_.UseCameraOf(Owner()); }

  Ref<Material> fog_material;
  MotionSource motion_;
};

}  // namespace ostrada

/*
 * Blurs the camera's picture by the speed of a car, using one material and a MotionSource that
 * knows the camera and the car. Until both the material and the source are ready, the picture
 * passes unchanged.
 */
#include "driving/effects/motion_blur_post_effect.h"

#include "platform/describe.h"
#include "platform/render/graphics.h"

namespace ostrada {
namespace {

constexpr float kBlurPerSpeed = 0.02f;

}  // namespace

void MotionBlurPostEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  // Asked in each frame, as the car may enter the scene after this effect has started.
  motion_.FindCar();
  if (!Refresh(fog_material, shader) || !motion_.IsReady()) return Graphics::Blit(source, destination);
  // A speed of 20 gives a blur of 0.4.
  motion_.Feed(*fog_material, motion_.CarSpeed() * kBlurPerSpeed);
  Graphics::Blit(source, destination, fog_material);
}

void Describe(TypeBuilder<MotionBlurPostEffect>& type) {
  type.About(
          "An image effect that smears the picture along the camera's movement, the more the faster the car tagged \"car\" goes.")
      .Base<PostEffectsBase>()
      .Field("shader", &MotionBlurPostEffect::shader)
      .Field("blur_size", &MotionBlurPostEffect::blur_size)
      .Note("Scenes may set it, but the car's speed alone decides.");
}
OSTRADA_REGISTER(MotionBlurPostEffect);

}  // namespace ostrada

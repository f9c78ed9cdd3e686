/*
 * Collects the image effects on a camera's object and passes the picture from one to the next,
 * through temporary textures, into the target.
 */
#include "platform/render/pipeline/effect_chain.h"

#include "platform/render/gpu/gpu_device.h"
#include "platform/render/graphics.h"

namespace ostrada {
namespace {

const PropertyId kDepthTexture("_CameraDepthTexture");
const PropertyId kUnproject("_CameraUnproject");

void Apply(ImageEffect& effect, RenderTexture& source, RenderTexture& destination) {
  // An effect that fails is replaced by a plain copy, so that the picture still reaches the next
  // one.
  if (!Guard([&] { effect.OnRenderImage(source, destination); })) Graphics::Blit(source, destination);
}

}  // namespace

EffectChain::EffectChain(const Camera& camera) {
  camera.Owner().Notify<ImageEffect>([this](ImageEffect& effect) { effects_.push_back(&effect); });
}

EffectChain::~EffectChain() {
  if (shows_depth_) Shader::Globals().Set(kDepthTexture, Ref<Texture>());
}

void EffectChain::ShowDepth(RenderTexture& depth, const Matrix4x4& world_to_camera, const Matrix4x4& projection) {
  shows_depth_ = true;
  Shader::Globals().Set(kDepthTexture, Ref<Texture>(depth));
  // Only the rotation of the view is kept, so clip space leads back to offsets from the camera
  // along the world's axes.
  Shader::Globals().Set(kUnproject, glm::inverse(projection * Matrix4x4(glm::mat3(world_to_camera))));
}

void EffectChain::Run(TemporaryTexture picture, RenderTexture& target, const PixelRect& area) const {
  for (ImageEffect* effect : effects_) {
    // The last effect can write straight into the target only if the area is all of it; otherwise
    // its result is copied into place below.
    if (effect == effects_.back() && area == target.Surface().Area()) return Apply(*effect, *picture, target);
    TemporaryTexture next(area.width, area.height);
    Apply(*effect, *picture, *next);
    picture = std::move(next);
  }
  GpuDevice::Current().Copy(picture->Surface(), picture->Surface().Area(), target.Surface(), area);
}

}  // namespace ostrada

#pragma once

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/temporary_texture.h"

namespace ostrada {

/// The image effects of a camera, for one of its renderings.
class EffectChain {
 public:
  explicit EffectChain(const Camera& camera);
  EffectChain(const EffectChain&) = delete;
  EffectChain& operator=(const EffectChain&) = delete;
  ~EffectChain();

  bool IsEmpty() const { return effects_.empty(); }

  /// Lets shaders read the scene's depth buffer, and find what it means, until the chain ends.
  void ShowDepth(RenderTexture& depth, const Matrix4x4& world_to_camera, const Matrix4x4& projection);

  /// Passes `picture` through the effects into `area` of `target`.
  void Run(TemporaryTexture picture, RenderTexture& target, const PixelRect& area) const;

 private:
  std::vector<ImageEffect*> effects_;
  bool shows_depth_ = false;
};

}  // namespace ostrada

#pragma once

#include <memory>
#include <optional>

#include "platform/render/camera.h"
#include "platform/render/temporary_texture.h"

namespace ostrada {

/// Beside the main camera: has it draw into buffers of its own, and gives every shader the depth of the opaque things
/// as "_LastDepthTexture". The buffers keep the size that the camera's view had when this was created.
class CustomDepthTexture : public Behaviour, public CameraListener {
 public:
  void Awake() override;
  void Update() override;
  void OnPreRender() override;
  void OnPostRender() override;
  void OnDestroy() override;

 private:
  struct Textures {
    TemporaryTexture depthRT, colorRT, depthTex;
  };

  std::optional<Textures> textures_;
  std::shared_ptr<CommandBuffer> _cbDepth;
  Ref<Camera> _Camera;
};

}  // namespace ostrada

#pragma once

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace ostrada {

/// On a flat object that faces along its up direction: draws what the main camera would see in it as a mirror, for the
/// object's first shared material. It has a camera and textures of its own while it is enabled.
class PlanarReflection : public Behaviour, public RendererListener {
 public:
  bool VR = false;                    ///< One reflection for each eye.
  int ReflectionTexResolution = 512;  ///< The side of the square textures, in pixels.
  float Offset = 0;                   ///< Of the mirror's plane, along the up direction.
  float ReflectionAlpha = 0.5f;
  bool BlurredReflection = false;
  int LayersToReflect = -1;  ///< Layer 4, the mirrors' own, is always left out.

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWillRenderObject(Camera& camera) override;

 private:
  void CreateCameraAndTextures();
  void CopyCameraSettings() const;
  void RenderReflection() const;
  void RenderEye(const Matrix4x4& projection, const Vector4& clip_plane, const Ref<RenderTexture>& target) const;
  void UpdateMaterial() const;

  Ref<Camera> reflectionCamera;
  Ref<RenderTexture> reflectionTexture, reflectionTextureRight;
  Ref<Material> material;
  Ref<Camera> cam;
};

}  // namespace ostrada

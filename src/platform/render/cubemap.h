#pragma once

#include <array>
#include <optional>

#include "platform/render/texture.h"

namespace ostrada {

/// Six square, opaque pictures that a shader samples by a direction in the world. It is black until
/// `Camera::RenderToCubemap` fills it, and again whenever its size or its mipmaps change.
class Cubemap : public Texture {
 public:
  /// `size` is a face's side in pixels.
  explicit Cubemap(int size = 128, bool mipmaps = false);

  void SetFaceSize(int size);
  bool HasMipmaps() const { return mipmaps_; }
  void SetMipmaps(bool mipmaps);

  // For the renderer.
  GpuTexture& OnGpu() override;
  const GpuSurface& Face(int face);

  /// The camera space for one face, seen from `center`. It is a mirror image, because a face's top row comes first.
  static Matrix4x4 WorldToFace(int face, Vector3 center);

 private:
  bool mipmaps_;
  std::optional<GpuTexture> colors_, depth_buffer_;
  std::array<std::optional<GpuSurface>, kCubeFaces> faces_;
};

}  // namespace ostrada

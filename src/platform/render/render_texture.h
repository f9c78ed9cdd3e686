#pragma once

#include "platform/render/texture.h"

namespace ostrada {

enum class RenderTextureFormat {
  ARGB32,
  Depth,  ///< No colour: sampling it gives the depth buffer, from 0 to 1.
  ARGBHalf,
  RGB111110Float,
  RHalf,
};

/// A texture that is drawn into. It starts out transparent black, and again whenever its size or format changes.
class RenderTexture : public Texture {
 public:
  /// `depth` is the depth buffer's number of bits: 0 for none, 16 or 24.
  explicit RenderTexture(int width = 256, int height = 256, int depth = 0,
                         RenderTextureFormat format = RenderTextureFormat::ARGB32);

  void SetWidth(int width);
  void SetHeight(int height);
  int Depth() const { return depth_; }
  void SetDepth(int bits);
  RenderTextureFormat Format() const { return format_; }
  void SetFormat(RenderTextureFormat format);

  /// Frees its memory on the device until it is next used.
  void Release();

  /// Its colours, limited to 0 to 1. The format `Depth` has none, which is an error.
  Bitmap Read();

  // For the renderer.
  GpuTexture& OnGpu() override;
  const GpuSurface& Surface();

  /// Its colours with the depth buffer of `depth`, which has the same size.
  const GpuSurface& SurfaceWith(RenderTexture& depth);

 private:
  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
  std::optional<GpuTexture> color_buffer_, depth_buffer_;
  std::optional<GpuSurface> surface_, shared_surface_;
};

}  // namespace ostrada

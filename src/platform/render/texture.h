#pragma once

#include <optional>

#include "platform/object.h"
#include "platform/render/gpu/gpu_objects.h"

namespace ostrada {

/// A picture that shaders sample. Like every asset of the renderer, it reaches the graphics device only when it is
/// first drawn with, and it may outlive the application.
class Texture : public Object {
 public:
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  /// In pixels, from 1 to `kMaxTextureSize`.
  int Width() const { return width_; }
  int Height() const { return height_; }

  /// For the renderer: brings the device's copy up to date.
  virtual GpuTexture& OnGpu() = 0;

 protected:
  Texture(int width, int height) { SetSize(width, height); }

  void SetSize(int width, int height);

 private:
  int width_ = 1, height_ = 1;
};

enum class TextureFormat {
  RGBA32,
  RGB24,   ///< Always opaque.
  Alpha8,  ///< Opacity alone, in a byte a pixel. It reads as white.
};

class RenderTexture;

/// A texture whose pixels are in memory. (0, 0) is the lower left one. Changes are drawn after `Apply`.
class Texture2D : public Texture {
 public:
  /// It starts out transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
  explicit Texture2D(Bitmap picture, bool mipmaps = false);

  TextureFormat Format() const { return format_; }

  /// Reading or changing the pixels of a texture that is not readable is an error. An image's ".meta" file decides.
  bool IsReadable() const { return readable_; }
  void MakeUnreadable() { readable_ = false; }

  /// A place outside the texture is wrapped or clamped, as sampling would.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);

  /// Replaces `area` by tightly packed rows, the bottom one first: a byte a pixel for `Alpha8`, otherwise four.
  void SetPixelData(const PixelRect& area, ByteView rows);

  /// Only the rows that were changed go to the device again.
  void Apply();

  // Each of these two takes over the other picture's size, in the format `RGBA32`, and needs no `Apply`.
  void LoadImage(ByteView png_or_jpeg);
  void ReadPixels(RenderTexture& source);

  Bytes EncodeToPNG() const;

  GpuTexture& OnGpu() override;

 private:
  /// From `first` to just before `end`.
  struct Rows {
    int first = kMaxTextureSize, end = 0;

    void Add(const Rows& other) { *this = {glm::min(first, other.first), glm::max(end, other.end)}; }
  };

  void Take(Bitmap picture);
  void CheckReadable() const;
  std::size_t Offset(int x, int y) const;
  glm::ivec2 Wrapped(int x, int y) const;
  Color32 PixelAt(int x, int y) const;

  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmaps_;
  bool readable_ = true;
  Bytes pixels_;
  Rows changed_, applied_;  ///< Since the last `Apply`, and since the last upload.
  std::optional<GpuTexture> gpu_;
};

}  // namespace ostrada

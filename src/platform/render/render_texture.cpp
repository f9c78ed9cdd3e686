/*
 * Gives a render texture its memory on the device only when it is first needed. The setters note a
 * new size, depth or format and drop the old buffers if it differs; `Surface` then builds and
 * wipes new ones at the next use. `OnGpu` and `SurfaceWith` both go through `Surface`, so they
 * never hand out buffers of an outdated size or format.
 */
#include "platform/render/render_texture.h"

#include "platform/describe.h"
#include "platform/render/gpu/gpu_device.h"

namespace ostrada {
namespace {

// Any depth from 1 to 16 bits gets the 16 bit buffer, and anything above gets the 24 bit one.
constexpr int kShallowDepthBits = 16;

/// Nothing for the format that has no colour.
std::optional<GpuFormat> ColorFormat(RenderTextureFormat format) {
  switch (format) {
    case RenderTextureFormat::ARGB32:
      return GpuFormat::Rgba8;
    case RenderTextureFormat::Depth:
      return std::nullopt;
    case RenderTextureFormat::ARGBHalf:
      return GpuFormat::Rgba16F;
    case RenderTextureFormat::RGB111110Float:
      return GpuFormat::Rg11B10F;
    case RenderTextureFormat::RHalf:
      return GpuFormat::R16F;
  }
  // Reached by a number cast to the enum that is none of its values.
  throw Error("there is no render texture format {}", static_cast<int>(format));
}

const GpuTexture* OrNull(const std::optional<GpuTexture>& buffer) { return buffer ? &*buffer : nullptr; }

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format) : Texture(width, height) {
  wrapMode = TextureWrapMode::Clamp;
  SetDepth(depth);
  SetFormat(format);
}

void RenderTexture::SetWidth(int width) {
  // Compared before `SetSize` makes the two equal. Setting the same width again keeps the picture.
  if (width != Width()) Release();
  SetSize(width, Height());
}

void RenderTexture::SetHeight(int height) {
  if (height != Height()) Release();
  SetSize(Width(), height);
}

void RenderTexture::SetDepth(int bits) {
  // `exchange` stores the new value and returns the old one, so the buffers go only on a real
  // change.
  if (std::exchange(depth_, bits) != bits) Release();
}

void RenderTexture::SetFormat(RenderTextureFormat format) {
  ColorFormat(format);  // Refuses an unknown one now, rather than in the middle of a frame.
  if (std::exchange(format_, format) != format) Release();
}

void RenderTexture::Release() {
  // The surfaces go before the buffers they were built on. Another texture may still have a shared
  // surface with this depth buffer; its `SurfaceWith` notices by the serial.
  surface_.reset();
  shared_surface_.reset();
  color_buffer_.reset();
  depth_buffer_.reset();
}

Bitmap RenderTexture::Read() {
  if (format_ == RenderTextureFormat::Depth) throw Error("{} has no colours to read", ToString());
  // Without a usable surface there is no picture to fetch, so the answer is a blank bitmap of the
  // right size, and no device memory is made just to read it.
  if (IsUsable(surface_)) return surface_->Read();
  return {Width(), Height(), Bytes(static_cast<std::size_t>(Width()) * Height() * Bitmap::kBytesPerPixel)};
}

GpuTexture& RenderTexture::OnGpu() {
  Surface();
  // `Surface` leaves at least one of the two buffers. The depth buffer is what gets sampled only
  // where the format has no colour.
  return color_buffer_ ? *color_buffer_ : *depth_buffer_;
}

const GpuSurface& RenderTexture::Surface() {
  if (IsUsable(surface_)) return *surface_;
  // Clears what is left of a surface that is no longer usable, the shared one included, since that
  // one uses the colour buffer about to be replaced.
  Release();
  if (const auto format = ColorFormat(format_)) color_buffer_.emplace(*format, Width(), Height(), false);
  // A texture without colour needs a depth buffer even if it asked for 0 bits; it then gets 16.
  if (depth_ > 0 || !color_buffer_) {
    const GpuFormat format = depth_ > kShallowDepthBits ? GpuFormat::Depth24 : GpuFormat::Depth16;
    depth_buffer_.emplace(format, Width(), Height(), false);
  }
  surface_.emplace(OrNull(color_buffer_), OrNull(depth_buffer_), Width(), Height());
  // Fresh device memory has no defined content, and a new texture promises to be transparent
  // black.
  GpuDevice::Current().Wipe(*surface_);
  return *surface_;
}

const GpuSurface& RenderTexture::SurfaceWith(RenderTexture& depth) {
  if (&depth == this) return Surface();
  // Comes before the look at `shared_surface_`, because it may rebuild the colour buffer and drop
  // that surface.
  Surface();
  // Asking `depth` for its surface also makes sure its buffer exists. The serial differs once that
  // buffer has been rebuilt or another texture is passed, and then the shared surface is made
  // anew. Only one is kept, so a reference returned earlier then no longer refers to the same
  // surface.
  const std::uint64_t wanted = depth.Surface().DepthSerial();
  if (IsUsable(shared_surface_) && shared_surface_->DepthSerial() == wanted) return *shared_surface_;
  return shared_surface_.emplace(OrNull(color_buffer_), OrNull(depth.depth_buffer_), Width(), Height());
}

void Describe(TypeBuilder<RenderTextureFormat>& type) {
  type.About("What a render texture holds for each pixel.")
      .Constant("ARGB32", RenderTextureFormat::ARGB32)
      .Constant("Depth", RenderTextureFormat::Depth)
      .Note("No colour: sampling it gives the depth buffer, from 0 to 1.")
      .Constant("ARGBHalf", RenderTextureFormat::ARGBHalf)
      .Constant("RGB111110Float", RenderTextureFormat::RGB111110Float)
      .Constant("RHalf", RenderTextureFormat::RHalf);
}
OSTRADA_REGISTER_ENGINE(RenderTextureFormat);

void Describe(TypeBuilder<RenderTexture>& type) {
  type.About(
          "A texture that a camera draws into; it starts transparent black, and so again when its size or format changes.")
      .Base<Texture>()
      .Constructor<int, int, int, RenderTextureFormat>(Defaults(0, RenderTextureFormat::ARGB32))
      .Parameters("width", "height", "depth", "format")
      .Note("Sizes in pixels; depth is the depth buffer's bits: 0 for none, 16 or 24.")
      .Field("width", &RenderTexture::Width, &RenderTexture::SetWidth)
      .Field("height", &RenderTexture::Height, &RenderTexture::SetHeight)
      .Field("depth", &RenderTexture::Depth, &RenderTexture::SetDepth)
      .Note("The depth buffer's bits: 0 for none, 16 or 24.")
      .Field("format", &RenderTexture::Format, &RenderTexture::SetFormat)
      .Method("Release", &RenderTexture::Release)
      .Note("Frees its memory on the device until it is next used.");
}
OSTRADA_REGISTER_ENGINE(RenderTexture);

}  // namespace ostrada

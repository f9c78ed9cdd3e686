/*
 * Keeps a texture's pixels in memory and sends them to the graphics device in whole rows. Writes
 * go through `SetPixelData`, which notes the rows in `changed_`; `Apply` moves them to `applied_`,
 * and `OnGpu` uploads those at the next draw. Replacing the whole picture goes through `Take`
 * instead, which drops the device's copy so that the next draw builds a new one.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/describe.h"
#include "platform/render/render_texture.h"

namespace ostrada {

void Texture::SetSize(int width, int height) {
  // Checked before either side is stored, so a refused size leaves the old one in place.
  if (std::min(width, height) < 1 || std::max(width, height) > kMaxTextureSize) {
    throw Error("a texture cannot be {} x {} pixels: a side has 1 to {}", width, height, kMaxTextureSize);
  }
  width_ = width;
  height_ = height;
}

// `Offset(0, height)` is the size of the whole picture in bytes: 4 x 2 pixels take 32, or 8 as
// `Alpha8`. It reads the width and `format_`, so both must be initialized before `pixels_`.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture(width, height), format_(format), mipmaps_(mipmaps), pixels_(Offset(0, height)) {}

Texture2D::Texture2D(Bitmap picture, bool mipmaps)
    : Texture(picture.width, picture.height), mipmaps_(mipmaps), pixels_(std::move(picture.pixels)) {}

Color Texture2D::GetPixel(int x, int y) const {
  CheckReadable();
  const glm::ivec2 place = Wrapped(x, y);
  return PixelAt(place.x, place.y).ToColor();
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  const glm::ivec2 place = Wrapped(x, y);
  const Color32 pixel = Color32::From(color);
  const std::uint8_t bytes[] = {pixel.r, pixel.g, pixel.b, pixel.a};
  // `Offset(1, 0)` is the size of one pixel. The last four bytes are the whole colour; for
  // `Alpha8` the last one is the opacity.
  SetPixelData({place.x, place.y, 1, 1}, ByteView(bytes).last(Offset(1, 0)));
}

void Texture2D::SetPixelData(const PixelRect& area, ByteView rows) {
  CheckReadable();
  if (area.IsEmpty()) return;
  // Subtracting the position, rather than adding it to the width or height, keeps a huge area from
  // overflowing.
  const bool inside = area.x >= 0 && area.y >= 0 && area.width <= Width() - area.x && area.height <= Height() - area.y;
  const std::size_t row_size = Offset(area.width, 0);
  if (!inside || rows.size() != row_size * area.height) throw Error("the pixels do not fit {}", ToString());
  for (int row = 0; row < area.height; ++row) {
    std::copy_n(&rows[row * row_size], row_size, &pixels_[Offset(area.x, area.y + row)]);
  }
  // One span covers all changes: after writes to rows 2 and 10 it is 2 to 11, with the untouched
  // rows between them.
  changed_.Add({area.y, area.y + area.height});
}

// Merged rather than assigned, so that a second `Apply` before the next draw keeps the rows of the
// first. An empty span adds nothing, as its `first` is the maximum and its `end` is 0.
void Texture2D::Apply() { applied_.Add(std::exchange(changed_, {})); }

void Texture2D::LoadImage(ByteView png_or_jpeg) { Take(Bitmap::Decode(png_or_jpeg)); }

void Texture2D::ReadPixels(RenderTexture& source) { Take(source.Read()); }

// Each pixel is widened to four bytes by `PixelAt`, whatever the format in memory.
Bytes Texture2D::EncodeToPNG() const {
  CheckReadable();
  Bitmap picture{Width(), Height()};
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) {
      const Color32 pixel = PixelAt(x, y);
      picture.pixels.insert(picture.pixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
  }
  return picture.EncodePng();
}

GpuTexture& Texture2D::OnGpu() {
  if (!IsUsable(gpu_)) {
    const GpuFormat format = format_ == TextureFormat::Alpha8  ? GpuFormat::Alpha8
                             : format_ == TextureFormat::RGB24 ? GpuFormat::Rgbx8
                                                               : GpuFormat::Rgba8;
    gpu_.emplace(format, Width(), Height(), mipmaps_);
    // A new device texture has none of the pixels yet, so every row is due, whatever was noted
    // before.
    applied_ = {0, Height()};
  }
  // Taking the span empties it, so a later draw uploads nothing until rows are applied again. A
  // span of 2 to 5 sends three rows, starting at row 2.
  if (const Rows rows = std::exchange(applied_, {}); rows.first < rows.end) {
    gpu_->Upload(rows.first, rows.end - rows.first, &pixels_[Offset(0, rows.first)]);
  }
  return *gpu_;
}

// Both checks come before any change, so a picture that is refused leaves the texture as it was.
// Noted rows belong to the old picture and may lie beyond the new height, so they are dropped.
void Texture2D::Take(Bitmap picture) {
  CheckReadable();
  SetSize(picture.width, picture.height);
  format_ = TextureFormat::RGBA32;
  pixels_ = std::move(picture.pixels);
  changed_ = {};
  gpu_.reset();
}

void Texture2D::CheckReadable() const {
  if (!readable_) throw Error("{} is not readable", ToString());
}

std::size_t Texture2D::Offset(int x, int y) const {
  // The byte where a pixel starts. In a texture 4 pixels wide, (1, 2) is pixel 9: byte 9 for
  // `Alpha8`, otherwise 36. `RGB24` takes four bytes too.
  return (static_cast<std::size_t>(y) * Width() + x) * (format_ == TextureFormat::Alpha8 ? 1 : sizeof(Color32));
}

glm::ivec2 Texture2D::Wrapped(int x, int y) const {
  const glm::ivec2 place(x, y), size(Width(), Height());
  // `%` keeps the sign of a negative place, hence the second round: with a width of 4, -1 gives
  // -1, then 3, and 3 again. Clamping would give 0.
  return wrapMode == TextureWrapMode::Repeat ? (place % size + size) % size : glm::clamp(place, {0, 0}, size - 1);
}

Color32 Texture2D::PixelAt(int x, int y) const {
  const std::uint8_t* bytes = &pixels_[Offset(x, y)];
  if (format_ == TextureFormat::Alpha8) return {.a = bytes[0]};
  // The fourth byte of `RGB24` is stored but not read; the default alpha stands in for it.
  return {bytes[0], bytes[1], bytes[2], format_ == TextureFormat::RGB24 ? Color32().a : bytes[3]};
}

void Describe(TypeBuilder<FilterMode>& type) {
  type.About("How a texture is sampled between its pixels: the nearest one, or a blend of four.")
      .Constant("Point", FilterMode::Point)
      .Constant("Bilinear", FilterMode::Bilinear);
}
OSTRADA_REGISTER_ENGINE(FilterMode);

void Describe(TypeBuilder<TextureWrapMode>& type) {
  type.About("What a texture shows beyond its edges: itself again, or its edge pixels.")
      .Constant("Repeat", TextureWrapMode::Repeat)
      .Constant("Clamp", TextureWrapMode::Clamp);
}
OSTRADA_REGISTER_ENGINE(TextureWrapMode);

void Describe(TypeBuilder<TextureFormat>& type) {
  type.About("How a texture in memory keeps its pixels.")
      .Constant("RGBA32", TextureFormat::RGBA32)
      .Constant("RGB24", TextureFormat::RGB24)
      .Note("Always opaque.")
      .Constant("Alpha8", TextureFormat::Alpha8)
      .Note("Opacity alone, a byte a pixel; it reads as white.");
}
OSTRADA_REGISTER_ENGINE(TextureFormat);

// Has no constructor, since `OnGpu` is left to the derived classes.
void Describe(TypeBuilder<Texture>& type) {
  type.About("A picture that shaders sample: the base of the textures in memory, the drawn ones and the cubemaps.")
      .Base<Object>()
      .ReadOnly("width", &Texture::Width)
      .Note("In pixels, from 1 to 8192, as height is.")
      .ReadOnly("height", &Texture::Height)
      .Field("filterMode", &Texture::filterMode)
      .Field("wrapMode", &Texture::wrapMode);
}
OSTRADA_REGISTER_ENGINE(Texture);

// `SetPixelData` is not offered here: scripts change single pixels or replace the whole picture.
void Describe(TypeBuilder<Texture2D>& type) {
  type.About(
          "A texture whose pixels are in memory, where scripts can read and change them; (0, 0) is the lower left one.")
      .Base<Texture>()
      .Constructor<int, int, TextureFormat, bool>(Defaults(TextureFormat::RGBA32, false))
      .Parameters("width", "height", "format", "mipmaps")
      .Note("In pixels; it starts transparent black.")
      .ReadOnly("format", &Texture2D::Format)
      .ReadOnly("isReadable", &Texture2D::IsReadable)
      .Note("An image's \".meta\" file decides; reading or changing the pixels of one that is not readable raises.")
      .Method("GetPixel", &Texture2D::GetPixel)
      .Parameters("x", "y")
      .Note("A place outside the texture is wrapped or clamped, as sampling would.")
      .Method("SetPixel", &Texture2D::SetPixel)
      .Parameters("x", "y", "color")
      .Note("Drawn only after Apply.")
      .Method("Apply", &Texture2D::Apply)
      .Note("Sends the changed rows to the device.")
      .Method("LoadImage", &Texture2D::LoadImage)
      .Parameters("bytes")
      .Note("A PNG or JPEG file's bytes. It takes the picture's size, in the format RGBA32, and needs no Apply.")
      .Method("ReadPixels", &Texture2D::ReadPixels)
      .Parameters("source")
      .Note("Copies a render texture: it takes its size, in the format RGBA32, and needs no Apply.")
      .Method("EncodeToPNG", &Texture2D::EncodeToPNG);
}
OSTRADA_REGISTER_ENGINE(Texture2D);

}  // namespace ostrada

/*
 * Converts between image files and pixels in memory with the stb libraries. Both directions pass
 * through `UpsideDown`, as files start with the top row and a `Bitmap` with the bottom one.
 */
#include "platform/render/formats/bitmap.h"

#include <algorithm>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/error.h"

namespace ostrada {
namespace {

/// The library reads more formats than these two, with decoders that are not meant for downloaded files.
bool IsPngOrJpeg(ByteView file) { return AsText(file).starts_with("\x89PNG") || AsText(file).starts_with("\xFF\xD8"); }

/// Files keep the top row first.
Bytes UpsideDown(const std::uint8_t* pixels, int width, int height) {
  // Widened before multiplying, so that the byte counts of large pictures don't overflow an int.
  const std::size_t row_size = static_cast<std::size_t>(width) * Bitmap::kBytesPerPixel;
  Bytes flipped(row_size * height);
  for (int y = 0; y < height; ++y) std::copy_n(pixels + y * row_size, row_size, &flipped[(height - 1 - y) * row_size]);
  return flipped;
}

}  // namespace

Bitmap Bitmap::Decode(ByteView file) {
  const int size = static_cast<int>(file.size());
  int width = 0, height = 0;
  if (!IsPngOrJpeg(file) || !stbi_info_from_memory(file.data(), size, &width, &height, nullptr)) {
    throw Error("not a PNG or JPEG image");
  }
  // The sizes come from the header alone, so an oversized picture is refused before memory is
  // taken for its pixels.
  if (width > kMaxTextureSize || height > kMaxTextureSize) {
    throw Error("an image of {} x {} pixels is too large: a side may have {}", width, height, kMaxTextureSize);
  }
  // Asking for four channels makes grey and RGB files fit too; the pointer frees the pixels even
  // if the copy throws.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(file.data(), size, &width, &height, nullptr, kBytesPerPixel), stbi_image_free);
  if (!pixels) throw Error("the image is damaged");
  return {width, height, UpsideDown(pixels.get(), width, height)};
}

Bytes Bitmap::EncodePng() const {
  const auto append = [](void* file, void* data, int size) {
    Bytes& bytes = *static_cast<Bytes*>(file);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  Bytes file;
  const Bytes rows = UpsideDown(pixels.data(), width, height);
  // The final 0 is the stride and means that rows follow each other without gaps.
  if (!stbi_write_png_to_func(append, &file, width, height, kBytesPerPixel, rows.data(), 0)) {
    throw Error("cannot encode an image of {} x {} pixels", width, height);
  }
  return file;
}

Color32 Bitmap::At(int x, int y) const {
  // In a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. An index past the end throws.
  const std::uint8_t* pixel = &pixels.at((static_cast<std::size_t>(y) * width + x) * kBytesPerPixel);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Bitmap::MakeOpaque() {
  // Opacity is the last of each four bytes: 3, 7, 11 and so on.
  for (std::size_t opacity = 3; opacity < pixels.size(); opacity += kBytesPerPixel) pixels[opacity] = 255;
}

}  // namespace ostrada

#pragma once

#include "platform/bytes.h"
#include "platform/render/render_types.h"

namespace ostrada {

/// A picture in memory: four bytes a pixel (red, green, blue, opacity), the bottom row first. Any thread.
struct Bitmap {
  static constexpr int kBytesPerPixel = 4;

  int width = 0, height = 0;
  Bytes pixels;

  /// Reads a PNG or JPEG file. Anything else, and a picture too large for a texture, is an error.
  static Bitmap Decode(ByteView file);
  Bytes EncodePng() const;

  Color32 At(int x, int y) const;
  void MakeOpaque();
};

}  // namespace ostrada

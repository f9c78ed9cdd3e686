#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/texture.h"

namespace ostrada {

/// The one built-in font, for Chinese and English alike; the setting "ui.font" names its file. The application owns it.
/// Lengths are in ems and the same at every size, so that a text wraps alike on every screen.
class Typeface {
 public:
  /// No glyph is drawn larger, in pixels to the em: larger texts magnify it.
  static constexpr int kLargestSize = 256;
  /// A glyph can stand at this many places within a pixel's width.
  static constexpr int kPhases = 4;

  struct Glyph {
    Ref<Texture2D> page;
    Rect area;  ///< In pixels from the pen's place on the base line. Empty for a blank.
    Rect uv;
  };

  Typeface();
  ~Typeface();

  float Ascent() const;
  float LineHeight() const;
  float Advance(char32_t character);

  /// Draws the glyph into the atlas, unless it is there. When a page is full, the next one starts empty; the old one
  /// lives on while a text shows it.
  Glyph Render(char32_t character, int size, int phase);

 private:
  struct Face;

  Glyph Store(const PixelRect& area, ByteView coverage);
  void StartPage();

  std::unique_ptr<Face> face_;
  std::unordered_map<char32_t, float> advances_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  Ref<Texture2D> page_;
  PixelRect shelf_;  ///< The row that is being filled, as far as it is.
};

}  // namespace ostrada

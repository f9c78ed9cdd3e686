/*
 * Lays a string out as glyph quads, line by line from the top, and reports the size it would like
 * to have. Line breaks and widths are kept in ems and worked out again only when the text, or the
 * room in ems, has changed. `Build` places the lines by the alignment, and `AddLine` fits each
 * glyph to the pixel grid before it asks the typeface for it.
 */
#include "platform/ui/text/text.h"

#include <cmath>
#include <limits>

#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/ui/text/typeface.h"

namespace ostrada {
namespace {

constexpr float kEndless = std::numeric_limits<float>::infinity();

/// The part of the spare room that lies to the left of a line, and above the first.
Vector2 SpareBefore(TextAnchor anchor) {
  // The enum runs in rows of three: MiddleRight is 5, so column 2 and row 1 give (1, 0.5). The
  // clamp brings a value from outside the enum back into the table.
  const int index = std::clamp(static_cast<int>(anchor), 0, static_cast<int>(TextAnchor::LowerRight));
  return Vector2(index % 3, index / 3) * 0.5f;
}

}  // namespace

float Text::PreferredWidth() {
  // The font size is no part of the key, because the width is kept in ems and scaled on return.
  if (Changed(measured_for_, text)) {
    unwrapped_width_ = std::ranges::max(BreakLines(text, kEndless, Singleton<Typeface>()), {}, &TextLine::width).width;
  }
  return unwrapped_width_ * Em();
}

float Text::PreferredHeight() {
  const float line = Singleton<Typeface>().LineHeight() * Em();
  // The spacing applies between lines only, not to the first: three lines of 20 units at a spacing
  // of 1.5 take 20 + 20 * 1.5 * 2 = 80.
  return line + line * lineSpacing * static_cast<float>(Lines().size() - 1);
}

const std::vector<TextLine>& Text::Lines() {
  Typeface& typeface = Singleton<Typeface>();
  // A rectangle 140 wide has room for 10 ems at a font size of 14. Without wrapping the room is
  // infinite, so a change of width breaks nothing anew.
  const float room = wrap ? Rectangle().Size().x / Em() : kEndless;
  if (Changed(broken_for_, text, room)) lines_ = BreakLines(text, room, typeface);
  return lines_;
}

void Text::Build(const Rect& rect, float pixels_per_unit) {
  if (text.empty()) return;
  const Typeface& typeface = Singleton<Typeface>();
  const Vector2 spare = SpareBefore(alignment);
  // Since y points up, the first base line lies below the top edge by its share of the spare
  // height and the ascent. A text that is too tall has negative spare height: middle alignment
  // then runs over both edges, and lower alignment over the top.
  float base_line = rect.Max().y - (rect.height - PreferredHeight()) * spare.y - typeface.Ascent() * Em();
  for (const TextLine& line : Lines()) {
    AddLine(line, {rect.x + (rect.width - line.width * Em()) * spare.x, base_line}, pixels_per_unit);
    base_line -= typeface.LineHeight() * Em() * lineSpacing;
  }
}

void Text::AddLine(const TextLine& line, Vector2 pen, float pixels_per_unit) {
  Typeface& typeface = Singleton<Typeface>();
  const float em = Em() * pixels_per_unit;
  const float size = std::clamp<float>(std::round(em), 1, Typeface::kLargestSize);
  // Up to the largest size a texel covers one pixel; at an em of 512 pixels the glyph is drawn at
  // 256 and each texel covers two.
  const float units_per_texel = std::max(em / Typeface::kLargestSize, 1.0f) / pixels_per_unit;
  pen *= pixels_per_unit;
  for (const char32_t character : line.characters) {
    // Narrow letters need to stand between pixels to be evenly spaced. The many square ones would only fill the atlas.
    const float steps = IsIdeographic(character) ? 1 : Typeface::kPhases;
    // With 4 phases, a pen at 10.3 rounds to 10.25, which is pixel 10 and phase 1. An ideographic
    // character rounds to a whole pixel and always has phase 0.
    const float x = std::round(pen.x * steps) / steps;
    const int phase = static_cast<int>(Clamp01(x - std::floor(x)) * Typeface::kPhases);
    const Typeface::Glyph glyph = typeface.Render(character, static_cast<int>(size), phase);

    const Vector2 origin = Vector2(std::floor(x), std::round(pen.y)) / pixels_per_unit;
    const Vector2 corner = origin + glyph.area.Min() * units_per_texel, extent = glyph.area.Size() * units_per_texel;
    AddQuad(glyph.page, {corner.x, corner.y, extent.x, extent.y}, glyph.uv);
    // The pen moves by the exact em, not by the rounded size or place, so rounding does not add up
    // and the line ends where its measured width says.
    pen.x += typeface.Advance(character) * em;
  }
}

void Describe(TypeBuilder<TextAnchor>& type) {
  using enum TextAnchor;
  type.About("Where a text's lines stand in its rectangle.")
      .Constant("UpperLeft", UpperLeft)
      .Constant("UpperCenter", UpperCenter)
      .Constant("UpperRight", UpperRight)
      .Constant("MiddleLeft", MiddleLeft)
      .Constant("MiddleCenter", MiddleCenter)
      .Constant("MiddleRight", MiddleRight)
      .Constant("LowerLeft", LowerLeft)
      .Constant("LowerCenter", LowerCenter)
      .Constant("LowerRight", LowerRight);
}
OSTRADA_REGISTER_ENGINE(TextAnchor);

// These are plain fields without setters. A change is found by comparing with the values last
// used, so a new field that affects the picture must also be added to `TakeChanges` and `shown_`.
void Describe(TypeBuilder<Text>& type) {
  type.About("Plain text in the built-in font; lines that do not fit the rectangle's height run over it.")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Note("Canvas units to the em.")
      .Field("alignment", &Text::alignment)
      .Field("lineSpacing", &Text::lineSpacing)
      .Note("Times the font's own.")
      .Field("wrap", &Text::wrap)
      .Note("Whether lines break at the rectangle's width.")
      .ReadOnly("preferredWidth", &Text::PreferredWidth)
      .Note("In canvas units: that of the longest line when none is wrapped.")
      .ReadOnly("preferredHeight", &Text::PreferredHeight)
      .Note("In canvas units, at the width that its rectangle has now.");
}
OSTRADA_REGISTER_ENGINE(Text);

}  // namespace ostrada

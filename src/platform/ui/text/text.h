#pragma once

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/text/line_breaker.h"

namespace ostrada {

// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

/// Plain text in the built-in font. Lines that do not fit the rectangle's height run over it.
class Text : public Graphic, public LayoutElement {
 public:
  std::string text;
  int fontSize = 14;  ///< Canvas units to the em.
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;  ///< Times the font's own.
  bool wrap = true;       ///< Whether lines break at the rectangle's width.

  /// That of the longest line when none is wrapped.
  float PreferredWidth() override;
  float PreferredHeight() override;

 private:
  bool TakeChanges() override { return Changed(shown_, text, fontSize, alignment, lineSpacing, wrap); }
  void Build(const Rect& rect, float pixels_per_unit) override;
  bool SnapsToPixels() const override { return true; }

  void AddLine(const TextLine& line, Vector2 pen, float pixels_per_unit);
  const std::vector<TextLine>& Lines();
  float Em() const { return static_cast<float>(std::max(fontSize, 1)); }

  std::vector<TextLine> lines_;
  float unwrapped_width_ = 0;  ///< In ems.
  std::optional<std::tuple<std::string, float>> broken_for_;
  std::optional<std::tuple<std::string>> measured_for_;
  std::optional<std::tuple<std::string, int, TextAnchor, float, bool>> shown_;
};

}  // namespace ostrada

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrada {

class Typeface;

struct TextLine {
  std::u32string characters;
  float width = 0;  ///< In ems, without the blanks at its end.
};

/// Chinese, Japanese and Korean characters and their punctuation, between which a line may break.
bool IsIdeographic(char32_t character);

/// Breaks a text at its line feeds, and wherever a line would be wider than `room` ems: between English words, and
/// between Chinese characters unless that would part punctuation from its text. A word wider than the room is cut.
std::vector<TextLine> BreakLines(std::string_view text, float room, Typeface& typeface);

}  // namespace ostrada

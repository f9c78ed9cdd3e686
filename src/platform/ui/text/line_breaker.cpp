/*
 * Cuts a text into lines and measures them. `BreakLines` takes one paragraph at a time, strips it
 * to printable characters, and has `FirstLineLength` take lines off its front until nothing is
 * left; `Measured` then trims each line and adds up its width.
 */
#include "platform/ui/text/line_breaker.h"

#include "platform/text.h"
#include "platform/ui/text/typeface.h"

namespace ostrada {
namespace {

// The blank is listed so that a run of blanks stays with the line before it; a break can only
// follow the last one.
constexpr std::u32string_view kNeverFirst = U" ,.!?:;)]}%，。、！？：；）》」』】”’…％";
constexpr std::u32string_view kNeverLast = U"([{（《「『【“‘";
constexpr std::u32string_view kTab = U"    ";

/// A text still fits the width that it has asked for, after that has been through a rectangle's arithmetic.
constexpr float kTolerance = 0.001f;

bool MayBreakBetween(char32_t before, char32_t after) {
  if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
  return before == ' ' || before == '-' || IsIdeographic(before) || IsIdeographic(after);
}

std::u32string Printable(std::string_view text) {
  std::u32string characters;
  for (std::size_t position = 0; position < text.size();) {
    const char32_t character = NextCharacter(text, position);
    // A tab becomes four blanks and is itself dropped by the next test, as other control
    // characters are, such as a carriage return before the line feed.
    if (character == '\t') characters += kTab;
    if (character >= ' ') characters += character;
  }
  return characters;
}

/// How many of the characters go on the first line: at least one, if there are any.
std::size_t FirstLineLength(std::u32string_view characters, float room, Typeface& typeface) {
  std::size_t last_break = 0;
  float width = 0;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (i > 0 && MayBreakBetween(characters[i - 1], characters[i])) last_break = i;
    width += typeface.Advance(characters[i]);
    // Blanks may hang over the edge, as they are trimmed later. Not cutting at 0 keeps
    // `BreakLines` from looping for ever. With room for 3 and characters 1 wide, "ab cdef" gives
    // "ab ", then "cde" cut within the word, then "f".
    if (i > 0 && characters[i] != ' ' && width > room + kTolerance) return last_break > 0 ? last_break : i;
  }
  return characters.size();
}

TextLine Measured(std::u32string_view characters, Typeface& typeface) {
  // When there are only blanks, the search gives `npos`, and adding 1 wraps it to 0: an empty
  // line.
  TextLine line{std::u32string(characters.substr(0, characters.find_last_not_of(' ') + 1))};
  for (const char32_t character : line.characters) line.width += typeface.Advance(character);
  return line;
}

}  // namespace

bool IsIdeographic(char32_t character) {
  constexpr char32_t kFirstRadical = 0x2E80;
  // A plain lower bound, so Hangul and emoji count as well.
  return character >= kFirstRadical;
}

std::vector<TextLine> BreakLines(std::string_view text, float room, Typeface& typeface) {
  std::vector<TextLine> lines;
  for (const std::string_view paragraph : Split(WithoutByteOrderMark(text), '\n')) {
    const std::u32string characters = Printable(paragraph);
    std::u32string_view rest = characters;
    // The body runs at least once, so an empty paragraph still makes an empty line.
    do {
      const std::size_t length = FirstLineLength(rest, room, typeface);
      lines.push_back(Measured(rest.substr(0, length), typeface));
      rest.remove_prefix(length);
    } while (!rest.empty());
  }
  return lines;
}

}  // namespace ostrada

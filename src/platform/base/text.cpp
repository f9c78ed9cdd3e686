/*
 * Splits, trims, converts and parses UTF-8 text. Functions that return views copy nothing, so
 * their results point into the caller's text and must not outlive it. NextCharacter is the one
 * decoder: ToLower and Utf16Length step through text with it, and its kReplacementCharacter result
 * marks malformed bytes. The number functions share Parse, which accepts a text only as a whole.
 */
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cwctype>

#include "platform/error.h"

namespace ostrada {
namespace {

// The last character that fits one UTF-16 unit, and also the last that fits three UTF-8 bytes.
constexpr char32_t kLastSingleUnit = 0xFFFF;
constexpr char32_t kLastCharacter = 0x10FFFF;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trim(text);
  // std::from_chars takes a minus but no plus. Without the second test, "+-5" would lose its plus
  // and pass as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Refuses empty text, numbers out of range and anything left over, such as the "x" of "12x".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

void AppendCharacter(std::string& out, char32_t character) {
  if (character < 0x80) return out.push_back(static_cast<char>(character));
  const int trailing = character < 0x800 ? 1 : character <= kLastSingleUnit ? 2 : 3;
  // Shifting 0xFF80 puts the length marker into the low byte, and the cast drops the rest. U+20AC
  // has two trailing bytes, so it becomes E2, then 82 and AC.
  out.push_back(static_cast<char>((0xFF80 >> trailing) | (character >> (6 * trailing))));
  for (int i = trailing - 1; i >= 0; --i) out.push_back(static_cast<char>(0x80 | ((character >> (6 * i)) & 0x3F)));
}

char32_t LowerBeyondAscii(char32_t character) {
  // Made once and kept for the life of the program, so the result does not depend on the locale
  // the process has set. If the system lacks it, characters stay as they are.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return unicode ? towlower_l(character, unicode) : character;
}

}  // namespace

// Gives one part more than there are separators: "a,,b" has an empty part in the middle, and empty
// text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  parts.push_back(text);
  return parts;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find_first_of("\r\n")));
    // The line's end is removed separately, so that "\r\n" counts as one end. A final line end
    // adds no empty line: "a\r\nb\n" gives "a" and "b".
    text.remove_prefix(lines.back().size());
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
  }
  return lines;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
  // For text that was all space, nothing is found and npos + 1 wraps to 0, which gives an empty
  // view.
  return text.substr(0, text.find_last_not_of(kSpace) + 1);
}

std::string_view WithoutSuffix(std::string_view text, std::string_view suffix) {
  if (text.ends_with(suffix)) text.remove_suffix(suffix.size());
  return text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at 0 forever, so the text is then returned unchanged. Inserted
  // text is not searched again.
  for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  return result.append(text);
}

std::string ToLower(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t start = position;
    const char32_t character = NextCharacter(text, position);
    if (character == kReplacementCharacter) {
      // Copies the source bytes, so malformed text passes through unchanged instead of turning
      // into replacement characters.
      lower.append(text.substr(start, position - start));
    } else if (character < 0x80) {
      lower.push_back(static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character));
    } else {
      AppendCharacter(lower, LowerBeyondAscii(character));
    }
  }
  return lower;
}

// `position` must be inside the text. After a malformed sequence it has moved by one byte only, so
// decoding resumes at the very next byte.
char32_t NextCharacter(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<std::uint8_t>(text[position++]);
  if (lead < 0x80) return lead;
  const std::size_t trailing = std::countl_one(lead) - 1;
  // A stray continuation byte counts as 0 trailing bytes, and leads from 0xF8 up as 4 or more;
  // both are refused, as is a sequence cut off by the end.
  if (trailing < 1 || trailing > 3 || trailing > text.size() - position) return kReplacementCharacter;
  char32_t character = lead & (0x3F >> trailing);
  for (const char byte : text.substr(position, trailing)) {
    if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
    character = character << 6 | (byte & 0x3F);
  }
  // The smallest character that needs each number of trailing bytes. A longer form than needed is
  // refused: C0 80 would decode to 0, below 0x80.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;  // a half of a UTF-16 pair, no character
  if (character < kSmallest[trailing] || character > kLastCharacter || surrogate) return kReplacementCharacter;
  position += trailing;
  return character;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t length = 0;
  for (std::size_t position = 0; position < text.size();) {
    // Each malformed byte counts as one unit, as the replacement character would.
    length += NextCharacter(text, position) > kLastSingleUnit ? 2 : 1;
  }
  return length;
}

std::optional<std::int64_t> TryParseInt64(std::string_view text) { return Parse<std::int64_t>(text); }
std::optional<std::int32_t> TryParseInt(std::string_view text) { return Parse<std::int32_t>(text); }
std::optional<double> TryParseNumber(std::string_view text) { return Parse<double>(text); }

std::int32_t ParseInt(std::string_view text) {
  if (const auto number = TryParseInt(text)) return *number;
  throw Error("\"{}\" is not a 32-bit whole number", text);
}

}  // namespace ostrada

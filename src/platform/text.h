#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Text is UTF-8 everywhere.
namespace ostrada {

/// The parts between the separators, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The lines, each ended by a line feed, a carriage return or both. An end after the last line adds no empty one.
std::vector<std::string_view> SplitLines(std::string_view text);

std::string_view Trim(std::string_view text);
std::string_view WithoutSuffix(std::string_view text, std::string_view suffix);
std::string_view WithoutByteOrderMark(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Lower-cases every letter, the same on every device.
std::string ToLower(std::string_view text);

/// What a malformed byte reads as.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the character at `position` and steps over it. A byte that is not part of valid UTF-8 reads as U+FFFD, and
/// is stepped over alone.
char32_t NextCharacter(std::string_view text, std::size_t& position);

/// The length in UTF-16 units, which is how lengths "in characters" are counted.
std::size_t Utf16Length(std::string_view text);

/// A whole decimal number with an optional sign and surrounding white space; nothing when it is not one or too large.
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<std::int32_t> TryParseInt(std::string_view text);
std::optional<double> TryParseNumber(std::string_view text);

/// As `TryParseInt`, but a text that is no such number is an error.
std::int32_t ParseInt(std::string_view text);

}  // namespace ostrada

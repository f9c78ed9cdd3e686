/*
 * Parses JSON and reads single members without raising errors over their kind. ParseJson checks
 * the nesting before the parser runs and turns the parser's exceptions into an Error that names
 * the source.
 */
#include "platform/json.h"

#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/error.h"

namespace ostrada {
namespace {

constexpr int kDeepestNesting = 128;

// Counts open brackets outside strings and stops at the 129th level. It does not validate:
// malformed text is left to the parser.
bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size() && depth <= kDeepestNesting; ++i) {
    const char c = text[i];
    if (c == '"') in_string = !in_string;
    // Skips the escaped character, so that \" does not end the string.
    if (c == '\\') ++i;
    if (!in_string) depth += (c == '[' || c == '{') - (c == ']' || c == '}');
  }
  return depth > kDeepestNesting;
}

}  // namespace

Json ParseJson(std::string_view text, std::string_view source, const std::function<void(int depth)>& on_value) {
  if (NestsTooDeep(text)) throw Error("{} is nested too deeply", source);
  try {
    if (!on_value) return Json::parse(text);
    return Json::parse(text, [&](int depth, Json::parse_event_t event, Json&) {
      using enum Json::parse_event_t;
      // Keys and closing brackets are not reported. Returning true keeps the value in the result.
      if (event == value || event == object_start || event == array_start) on_value(depth);
      return true;
    });
  } catch (const Json::exception& error) {
    // The library's text opens with an identifier in brackets, and may close with what it read, which may be a secret.
    const std::string_view what = error.what();
    const std::string_view reason = what.substr(0, what.find("; last read"));
    throw Error("{} is malformed: {}", source, reason.substr(reason.find(' ') + 1));
  }
}

std::optional<int> IntOf(const Json& value) {
  // Unsigned comes first, because such a number also counts as an integer: read as signed,
  // 18446744073709551615 would become -1 and seem to fit. A fraction, even 1.0, gives nothing.
  const bool fits = value.is_number_unsigned()  ? std::in_range<int>(value.get<std::uint64_t>())
                    : value.is_number_integer() ? std::in_range<int>(value.get<std::int64_t>())
                                                : false;
  return fits ? std::optional(value.get<int>()) : std::nullopt;
}

int IntMember(const Json& object, const char* name) {
  const auto member = object.find(name);
  // A 0 may thus also mean that the member is missing, not an integer or out of range.
  return member == object.end() ? 0 : IntOf(*member).value_or(0);
}

std::string TextMember(const Json& object, const char* name) {
  const auto member = object.find(name);
  return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace ostrada

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ostrada {

/// Objects keep the order of their members. Include <nlohmann/json.hpp> in the .cpp files that look inside.
using Json = nlohmann::ordered_json;

/// Malformed text, or nesting deep enough to endanger a recursive reader, is an error that names `source` and the
/// place. `on_value`, when given, is called with the depth of each value as it is read, 0 for the outermost; an error
/// that it throws ends the reading, so text that holds too much is refused before it takes the memory.
Json ParseJson(std::string_view text, std::string_view source,
               const std::function<void(int depth)>& on_value = nullptr);

/// The whole number that `value` holds, where an int can hold it.
std::optional<int> IntOf(const Json& value);

/// A member of a server's reply. One that is missing or of another kind, or a reply that is no object, gives the
/// default.
int IntMember(const Json& object, const char* name);
std::string TextMember(const Json& object, const char* name);

}  // namespace ostrada

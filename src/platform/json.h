#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ostrada {

/// Objects keep the order of their members. Include <nlohmann/json.hpp> in the .cpp files that look inside.
using Json = nlohmann::ordered_json;

/// Malformed text, or nesting deep enough to endanger a recursive reader, is an error that names `source` and the
/// place.
Json ParseJson(std::string_view text, std::string_view source);

/// A member of a server's reply. One that is missing or of another kind, or a reply that is no object, gives the
/// default.
int IntMember(const Json& object, const char* name);
std::string TextMember(const Json& object, const char* name);

}  // namespace ostrada

#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ostrada {

/// Objects keep the order of their members. Include <nlohmann/json.hpp> in the .cpp files that look inside.
using Json = nlohmann::ordered_json;

/// Malformed text, or nesting deep enough to endanger a recursive reader, is an error that names `source` and the
/// place.
Json ParseJson(std::string_view text, std::string_view source);

}  // namespace ostrada

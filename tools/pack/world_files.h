#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/json.h"

namespace ostrada {

/// Makes a file of streamed objects, or of road groups, from its description (docs/streaming.md). The same description
/// always gives the same bytes. A mistake in it is an `Error` that names `source` and the place.
Bytes BuildWorldFile(const Json& description, const std::string& source);

}  // namespace ostrada

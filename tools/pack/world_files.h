#pragma once

#include "platform/bytes.h"
#include "platform/json.h"

/// Makes the streaming data files from their descriptions (docs/packages.md). The same description always gives the
/// same bytes. A mistake in one is an `Error` that names the place.
namespace ostrada {

Bytes BuildObjectFile(const Json& description);
Bytes BuildRoadFile(const Json& description);

}  // namespace ostrada

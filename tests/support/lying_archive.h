#pragma once

#include <cstdint>
#include <string_view>

#include "platform/bytes.h"

namespace ostrada {

/// The archive with another size declared for one of its entries, as a damaged or hostile one has it; the content stays
/// as it is. For archives of `WriteZip`, whose sizes take 32 bits.
Bytes WithDeclaredSize(Bytes archive, std::string_view entry, std::uint32_t size);

}  // namespace ostrada

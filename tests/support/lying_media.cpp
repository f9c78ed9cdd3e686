#include "support/lying_media.h"

#include <string_view>

#include "platform/files.h"
#include "support/temporary_folder.h"

namespace ostrada {

Bytes ClaimingSamples(std::uint32_t samples) {
  Bytes file = Files::Read(TestData("upright.mp4"));
  // Each table's fields, from its type: version and flags, then its own; the file's numbers are big-endian.
  const auto put = [&](std::string_view table, std::size_t offset, std::uint32_t number) {
    const std::size_t at = AsText(file).find(table) + offset;
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(number >> (24 - 8 * i));
  };
  put("stsz", 8, 1);  // one size for every sample
  put("stsz", 12, samples);
  put("stts", 12, samples);
  put("stsc", 16, samples);
  return file;
}

}  // namespace ostrada

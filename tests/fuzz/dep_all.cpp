// The bundle index "dep.all", in its text and its binary form, as the bundle manager reads it from the cache or the
// package: a malformed file is an `Error`, and every record read before the fault can be looked up.

#include "asset_bundles/asset_bundle_data.h"
#include "platform/error.h"
#include "platform/text.h"

using namespace ostrada;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteView index(data, size);
  const auto reader = AssetBundleDataReader::For(index);
  if (!reader) return 0;
  try {
    reader->Read(index);
  } catch (const Error&) {
  }
  // The reader lists no records, so the lines of the file stand in for the names it may hold.
  constexpr std::size_t kMostLookups = 64;
  const std::vector<std::string_view> lines = SplitLines(AsText(index));
  for (std::size_t line = 0; line < std::min(lines.size(), kMostLookups); ++line) {
    if (const auto record = reader->GetAssetBundleInfo(std::string(lines[line]))) {
      for (const std::string& dependency : record->dependencies) reader->GetAssetBundleInfo(dependency);
      reader->GetAssetBundleDataByAssetPath(record->ab_name);
      reader->GetFullName(record->shortName);
    }
  }
  return 0;
}

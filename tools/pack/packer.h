#pragma once

#include <string>
#include <vector>

#include "asset_bundles/asset_bundle_data.h"
#include "platform/bytes.h"
#include "platform/settings.h"

namespace ostrada {

/// Turns a source folder into a package; docs/packages.md describes both. A package that is there already is replaced.
void Pack(const std::string& source_folder, const std::string& package_folder, const Settings& settings);

/// The binary form of "dep.all".
Bytes WriteBundleIndex(const std::vector<AssetBundleData>& records);

}  // namespace ostrada

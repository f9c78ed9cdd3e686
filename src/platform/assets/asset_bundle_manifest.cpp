/*
 * Answers questions about a manifest's bundle list and describes the manifest and its entries to
 * the type system. Both queries scan `bundles` on every call and change nothing.
 */
#include <algorithm>
#include <unordered_set>

#include "platform/assets.h"
#include "platform/describe.h"

namespace ostrada {

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& name) const {
  std::vector<std::string> all;
  std::unordered_set<std::string> seen{name};
  const auto collect = [&](const auto& self, const std::string& of) -> void {
    const auto entry = std::ranges::find(bundles, of, &Entry::name);
    if (entry == bundles.end()) return;
    for (const std::string& dependency : entry->dependencies) {
      // `seen` starts out holding the requested name, so a cycle ends here and a bundle is not
      // listed as its own dependency.
      if (!seen.insert(dependency).second) continue;
      self(self, dependency);
      // Added after the recursion, so that what a bundle needs comes before it: if A needs B and
      // C, and B needs C, the result for A is C, B. A dependency without an entry of its own is
      // still listed.
      all.push_back(dependency);
    }
  };
  collect(collect, name);
  return all;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
  std::vector<std::string> names;
  for (const Entry& entry : bundles) {
    if (entry.variant) names.push_back(entry.name);
  }
  return names;
}

void Describe(TypeBuilder<AssetBundleManifest::Entry>& type) {
  using Entry = AssetBundleManifest::Entry;
  type.About("One bundle in a manifest: its name, the bundles that it needs, and whether it is a variant.")
      .Field("name", &Entry::name)
      .Field("dependencies", &Entry::dependencies)
      .Note("The bundles that it names directly.")
      .Field("variant", &Entry::variant);
}
OSTRADA_REGISTER_ENGINE(AssetBundleManifest::Entry);

void Describe(TypeBuilder<AssetBundleManifest>& type) {
  type.About("The asset that lists the framework's own bundles and what each of them depends on.")
      .Base<Object>()
      .Field("bundles", &AssetBundleManifest::bundles)
      .SceneOnly();
}
OSTRADA_REGISTER_ENGINE(AssetBundleManifest);

}  // namespace ostrada

/*
 * Reads asset bundles from the data folder synchronously and keeps each one in a map under its
 * file name with the extension. A request by name first loads the dependencies that the manifest
 * lists, with variants remapped, and then the bundle itself. Initialize has to run before the
 * first load for dependencies to be known. The calls to AssetBundleManager are plain forwarding
 * and share nothing with this map.
 */
#include "framework/managers/resource_manager.h"

#include <algorithm>

#include "asset_bundles/asset_bundle_manager.h"
#include "framework/core/util.h"
#include "platform/describe.h"
#include "platform/files.h"

namespace ostrada {

// Forgets the bundles loaded so far, so later requests read their files again. The manifest is
// replaced only when its file is there and opens.
void ResourceManager::Initialize() {
  bundles.clear();
  const std::string path = Util::DataPath() + AppConst::AssetDir;
  const Ref<AssetBundle> assetbundle = Files::IsFile(path) ? AssetBundle::LoadFromFile(path) : nullptr;
  if (assetbundle) manifest = assetbundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
}

void ResourceManager::InitializeABManager(std::function<void()> action) {
  AssetBundleManager::Instance().Init(std::move(action));
}

void ResourceManager::Load(const std::string& path, LoadAssetCompleteHandler func) {
  AssetBundleManager::Instance().Load(path, std::move(func));
}

Ref<AssetBundle> ResourceManager::LoadAssetBundle(const std::string& abname) {
  // Both spellings of a name end up as one key, so a bundle asked for with and without its
  // extension is loaded once.
  const std::string name = abname.ends_with(AppConst::ExtName()) ? abname : abname + AppConst::ExtName();
  // Looking a name up this way adds an empty entry for it. An empty entry means "not loaded", so a
  // load that threw is tried again at the next request.
  if (!bundles[name]) {
    Log::Warning("LoadFile::>> {}{}", Util::DataPath(), Log::Outside(name));
    LoadDependencies(name);
  }
  return LoadOne(name);
}

/// The manifest lists the indirect dependencies too, so there is no recursion for a cycle to keep going.
void ResourceManager::LoadDependencies(const std::string& name) {
  // RemapVariantName reads the manifest unchecked and relies on this test. The return ends only
  // the dependency step: LoadAssetBundle still goes on to load the bundle itself.
  if (!manifest) return Log::Error("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
  for (const std::string& dependency : manifest->GetAllDependencies(name)) {
    const std::string variant = RemapVariantName(dependency);
    if (!bundles[variant]) Log::Warning("LoadFile::>> {}{}", Util::DataPath(), Log::Outside(variant));
    LoadOne(variant);
  }
}

Ref<AssetBundle> ResourceManager::LoadOne(const std::string& name) {
  // The reference lets the result go straight into the map. When the read throws, the assignment
  // never happens and the entry stays empty.
  Ref<AssetBundle>& bundle = bundles[name];
  if (!bundle)
    bundle =
        Make<AssetBundle>(BundleArchive(Files::Read(Files::Join(Util::DataPath(), name), Files::kFileInMemorySetting)));
  return bundle;
}

// Picks the variant to load in place of a listed one. The outer loop runs over the preferences, so
// their order decides and not the manifest's: with m_Variants {"hd", "sd"} and the listed bundles
// "ui.sd" and "ui.hd", the name "ui.sd" becomes "ui.hd". A name that is not listed, or has no
// preferred variant, comes back unchanged.
std::string ResourceManager::RemapVariantName(const std::string& name) const {
  const std::vector<std::string> with_variant = manifest->GetAllAssetBundlesWithVariant();
  if (std::ranges::count(with_variant, name) == 0) return name;
  for (const std::string& preferred : m_Variants) {
    for (const std::string& candidate : with_variant) {
      const auto parts = Split(candidate, '.');
      if (parts.size() > 1 && parts[0] == Split(name, '.')[0] && parts[1] == preferred) return candidate;
    }
  }
  return name;
}

void ResourceManager::LoadPrefab(const std::string& abName, const std::vector<std::string>& assetNames,
                                 const ScriptFunction& func) {
  std::vector<Ref<Object>> found;
  for (const std::string& name : assetNames) {
    // Missing assets leave no gap, so positions can shift: if "B" is missing from {"A", "B", "C"},
    // func gets the assets of "A" and "C". With no names at all, no bundle is loaded and func gets
    // an empty list.
    if (Ref<Object> asset = LoadAsset<Object>(abName, name)) found.push_back(std::move(asset));
  }
  func(found);
}

void ResourceManager::OnDestroy() {
  manifest = nullptr;
  Log::Info("~ResourceManager was destroy!");
}

void Describe(TypeBuilder<ResourceManager>& type) {
  type.About(
          "The scripts' door to the bundle manager, and the loader of the framework's own bundles from the data folder.")
      .Base<Manager>()
      .Method("Initialize", &ResourceManager::Initialize)
      .Note(
          "Reads the manifest, the data folder's file \"StreamingAssets\", when there is one: without it, LoadAssetBundle loads no dependencies.")
      .Method("InitializeABManager", &ResourceManager::InitializeABManager)
      .Parameters("action()")
      .Note("The bundle manager's Init: action runs once the index is read, at once when it has been.")
      .Method("InitializeAB", &ResourceManager::InitializeABManager)
      .Parameters("func()")
      .Note("The same as InitializeABManager.")
      .Method("InitializeLanguageManager", [](ResourceManager&, const ScriptFunction&) {})  // it needs no preparing
      .Parameters("action()")
      .Note("Does nothing, and never calls action.")
      .Method("Load", &ResourceManager::Load)
      .Parameters("path", "func")
      .Note(
          "The bundle manager's Load: func gets the bundle in a later frame, or nil; before the index is read, func is dropped.")
      .Method("LoadAssetBundle", &ResourceManager::LoadAssetBundle)
      .Parameters("abname")
      .Note(
          "A file of the data folder, with or without the extension ExtName, loaded once and kept; a missing file raises \"cannot read …\".")
      .Method("LoadAsset", &ResourceManager::LoadAsset<Object>)
      .Parameters("abname", "assetname")
      .Note("The bundle's name is lower-cased first; nil when it has no such asset.")
      .Method("LoadPrefab", &ResourceManager::LoadPrefab)
      .Parameters("abName", "assetNames", "func(assets)")
      .Note(
          "Calls func at once with the list of the assets found, in the order of assetNames; names that the bundle lacks are left out.");
}
OSTRADA_REGISTER(ResourceManager);

}  // namespace ostrada

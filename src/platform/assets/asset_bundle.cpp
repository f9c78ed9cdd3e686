/*
 * Opens zip archives as bundles and makes assets from their files on demand. BundleArchive reads
 * and checks the list of assets, and AssetBundle files each under its lower-cased names. A load
 * goes from a name to a place in the list, then to a fitting importer, and then to Import, which
 * hands out the living object or makes one. Shared bundles also enter their paths in OpenBundles,
 * where LoadReference finds what files of other bundles name; Close takes those entries out again
 * and drops the archive.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/assets.h"
#include "platform/assets/field_reader.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/scene/world.h"
#include "platform/settings.h"
#include "platform/singleton.h"
#include "platform/text.h"

namespace ostrada {

/// Where references between bundles are looked up. A bundle may outlive the application, so it shares this.
struct OpenBundles {
  // The pointers own nothing, so a bundle must take itself out before it ends, which Close does.
  std::unordered_map<std::string, std::vector<AssetBundle*>> by_asset_path;  ///< Lower-cased; oldest bundle first.
  // Counts the imports now nested in one another, over all the bundles that share this, since a
  // chain of references may cross between them.
  int import_depth = 0;
};

namespace {

// Bounds the recursion: 32 imports may be nested, and one more throws.
constexpr int kDeepestImport = 32;
// Gives Close an empty list to refer to for a private bundle, so that its loop copies neither
// list.
const std::vector<std::string> kNoPaths;

// A static inside a function, because importers register from constants in several .cpp files,
// whose order of initialization is not fixed. A list at namespace scope might not exist yet.
std::vector<const AssetImporter*>& Importers() {
  static std::vector<const AssetImporter*> importers;
  return importers;
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view Extension(std::string_view path) {
  const std::string_view name = FileName(path);
  // Without a dot, npos is cut to the length and the result is empty. Only the file name is
  // searched, so "v1.2/readme" has no extension, and "a.tar.gz" has ".gz".
  return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view WithoutExtension(std::string_view path) { return WithoutSuffix(path, Extension(path)); }

Ref<Object> ImportText(AssetFile& file) { return Make<TextAsset>(std::move(file.content)); }

const AssetImporter kTextImporter(".txt", kTypeOf<TextAsset>, ImportText);
const AssetImporter kBytesImporter(".bytes", kTypeOf<TextAsset>, ImportText);
const AssetImporter kDescribedImporter(".asset", kTypeOf<Object>, ImportDescribed);

struct BuiltIn {
  BuiltIn() {
    const std::string path = fmt::format("{}/assets/{}", Application::DataPath(), Resources::kBundleFile);
    // A package without the file leaves `bundle` null, which callers must expect.
    if (Files::IsFile(path)) bundle = AssetBundle::LoadFromFile(path);
  }

  Ref<AssetBundle> bundle;
};

/// `source` names what is read, when it has a name.
template <class Reader>
Ref<AssetBundle> TryOpen(Reader read, std::string_view source = {}) {
  try {
    // The read happens inside the try, so a file that cannot be read ends in a warning and null,
    // just as a malformed archive does. Exceptions other than Error pass through.
    return Make<AssetBundle>(BundleArchive(read()));
  } catch (const Error& error) {
    Log::Warning("not a bundle{}: {}", source.empty() ? "" : fmt::format(" ({})", Log::Outside(source)), error.what());
    return nullptr;
  }
}

}  // namespace

AssetImporter::AssetImporter(std::string_view extension, const TypeInfo& type, Import import)
    : extension(extension), type(type), import(import) {
  // The list keeps the address, so an importer must stay where it is for as long as loads may
  // happen. The order of registration is the order in which they are tried.
  Importers().push_back(this);
}

Ref<Object> AssetFile::LoadReference(std::string_view other_path, const TypeInfo& type) const {
  AssetBundle* holder = &bundle;
  // The file's own bundle goes first; a private bundle goes no further than that.
  if (!bundle.Contains(other_path)) {
    if (bundle.IsPrivate()) throw Error("{} is not in its own bundle", other_path);
    const Ref<AssetBundle> built_in = Resources::Bundle();
    const auto& open = Singleton<OpenBundles>().by_asset_path;
    const auto found = open.find(ToLower(other_path));
    if (found == open.end()) throw Error("no open bundle holds {}", other_path);
    // The built-in bundle has copies of what its scenes need; a bundle that was loaded for the asset goes first.
    holder = found->second.front() == built_in.Get() ? found->second.back() : found->second.front();
  }
  // Null here means that the path exists but nothing of the wanted class came of it.
  if (Ref<Object> asset = holder->LoadAsset(other_path, type)) return asset;
  throw Error("{} is not a {}", other_path, type.name);
}

BundleArchive::BundleArchive(Bytes bytes, std::stop_token quit) : zip(std::move(bytes)) {
  const auto entry = zip.Find(std::string(kIndexEntry));
  if (!entry) throw Error("the archive has no {}", kIndexEntry);
  const auto check_quit = [&] {
    if (quit.stop_requested()) throw Error("{} is not read, as the application quits", kIndexEntry);
  };
  // Asked once before the entry is read, and then again at each value that the parser reports.
  check_quit();
  const Bytes text = zip.Read(*entry, Http::kTextReplySetting);
  // Below the outermost object are the list and what it lists; any other member counts as much as an asset.
  constexpr std::string_view kMostAssets = "limits.bundleAssets";
  const std::size_t most_assets = Settings::Current().Limit(kMostAssets);
  // The outermost object, at depth 0, is not counted, and the list itself is one value, hence the
  // + 1 below. With a limit of 2, a list of two paths makes 3 values and passes, and a third path
  // makes 4 and throws. Counting during the parse stops an overlong list before it is built whole.
  std::size_t values = 0;
  const Json index = ParseJson(AsText(text), kIndexEntry, [&](int depth) {
    check_quit();
    if (depth > 0 && ++values > most_assets + 1)
      throw Error("{} lists more than the {} assets that a bundle may hold ({})", kIndexEntry, most_assets,
                  kMostAssets);
  });
  // `contains` is false for JSON that is not an object, so a bare list is refused here too.
  if (!index.contains("assets") || !index["assets"].is_array()) throw Error("{} has no list \"assets\"", kIndexEntry);
  for (const Json& path : index["assets"]) {
    // Import relies on this check: it takes the entry of a listed path without asking whether
    // there is one.
    if (!path.is_string() || !zip.Find(path.get<std::string>()))
      throw Error("the archive lacks the asset {}", path.dump());
    asset_paths.push_back(path.get<std::string>());
  }
}

AssetBundle::AssetBundle(BundleArchive archive, Sharing sharing)
    : archive_(std::move(archive)), open_bundles_(SharedSingleton<OpenBundles>()), sharing_(sharing) {
  for (std::size_t asset = 0; asset < archive_->asset_paths.size(); ++asset) {
    const std::string path = ToLower(archive_->asset_paths[asset]);
    if (sharing_ == Sharing::Shared) Share(path);
    // "Assets/UI/Icon.png" is found as "assets/ui/icon.png", "assets/ui/icon", "icon.png" and
    // "icon". Assets that share a name are kept in the bundle's order.
    for (std::string_view name :
         {std::string_view(path), WithoutExtension(path), FileName(path), WithoutExtension(FileName(path))}) {
      assets_by_name_[std::string(name)].push_back(asset);
    }
  }
}

AssetBundle::~AssetBundle() { Close(); }

void AssetBundle::Share(const std::string& path) {
  // A path that the list names again has this bundle as its newest holder already: each holder is there once.
  if (auto& holders = open_bundles_->by_asset_path[path]; holders.empty() || holders.back() != this)
    holders.push_back(this);
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(Bytes bytes) {
  return TryOpen([&] { return std::move(bytes); });
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  return TryOpen([&] { return Files::Read(path, Files::kFileInMemorySetting); }, path);
}

const BundleArchive& AssetBundle::Archive() const {
  // A closed bundle may still be held by someone. Going through here makes it throw, where reading
  // the empty optional would be undefined.
  if (!archive_) ThrowMissingObject(Type(), true);
  return *archive_;
}

bool AssetBundle::Contains(std::string_view name) const { return assets_by_name_.contains(ToLower(name)); }

Ref<Object> AssetBundle::LoadAsset(std::string_view name, const TypeInfo& type) {
  const auto found = assets_by_name_.find(ToLower(name));
  // Close clears the names, so a closed bundle gives null here too.
  if (found == assets_by_name_.end()) return nullptr;
  // "icon" may stand for both icon.png and icon.txt; the first in the bundle's order that yields
  // the wanted class is taken.
  for (const std::size_t asset : found->second) {
    if (Ref<Object> object = LoadAssetAt(asset, type)) return object;
  }
  return nullptr;
}

Ref<Object> AssetBundle::LoadAssetAt(std::size_t place, const TypeInfo& type) {
  // A place past the end of the list throws from `at`.
  const std::string extension = ToLower(Extension(AssetNames().at(place)));
  for (const AssetImporter* importer : Importers()) {
    // An importer of a base class may turn out to make what is asked for.
    if (importer->extension != extension || !(importer->type.IsA(type) || type.IsA(importer->type))) continue;
    // The class is checked again on the finished object. ".asset" is registered for Object, so
    // what such a file makes is known only after the import, and an object of another class is
    // passed over.
    if (Ref<Object> object = Import(place, *importer); object->Type().IsA(type)) return object;
  }
  return nullptr;
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets() {
  std::vector<Ref<Object>> objects;
  for (std::size_t asset = 0; asset < AssetNames().size(); ++asset) {
    const std::string extension = ToLower(Extension(AssetNames()[asset]));
    // Unlike a load by name, this runs every importer of the extension, so one file may give
    // several objects. A file whose extension has no importer gives none.
    for (const AssetImporter* importer : Importers()) {
      if (importer->extension == extension) objects.push_back(Import(asset, *importer));
    }
  }
  return objects;
}

Ref<Object> AssetBundle::Import(std::size_t asset, const AssetImporter& importer) {
  // Kept per asset and importer, since two importers may make different objects from one file. The
  // reference stays valid while nested imports add entries, as a std::map does not move its
  // elements.
  Loaded& loaded = loaded_[{asset, &importer}];
  if (Ref<Object> object = loaded.object.Lock()) return object;

  const std::string path = AssetNames()[asset];
  // If A refers to B and B back to A, the second import of A finds its flag set and throws instead
  // of recursing forever. The depth bounds how far other chains may nest.
  if (loaded.importing || open_bundles_->import_depth >= kDeepestImport) throw Error("{} refers back to itself", path);
  // Undoes both marks on every way out. Without this, an importer that throws would leave the
  // asset marked as importing, and each later load of it would fail.
  struct Importing {
    bool& flag;
    int& depth;
    ~Importing() {
      flag = false;
      --depth;
    }
  } const importing{loaded.importing = true, ++open_bundles_->import_depth};

  const Ref<Object> object = At(path, [&] {
    AssetFile file{*this, path, archive_->zip.Read(archive_->zip.Find(path).value(), Files::kFileInMemorySetting)};
    return importer.import(file);
  });
  // A name that the importer has set is kept.
  if (object->Name().empty()) object->SetName(std::string(WithoutExtension(FileName(path))));
  // Stored only after success and only as a weak reference: once nobody else holds the asset, the
  // next load makes it anew.
  loaded.object = object;
  return object;
}

std::optional<Bytes> AssetBundle::ReadFile(std::string_view name) const {
  const auto asset = assets_by_name_.find(ToLower(name));
  // An asset answers to any of its names, and the first of those that share one is read. Any other
  // entry is looked up by the name as given.
  const auto entry =
      Archive().zip.Find(asset == assets_by_name_.end() ? std::string(name) : AssetNames()[asset->second.front()]);
  if (!entry) return std::nullopt;
  return archive_->zip.Read(*entry, Files::kFileInMemorySetting);
}

void AssetBundle::Unload(bool destroy_assets) {
  for (const auto& [key, loaded] : loaded_) {
    // An asset that has already ended locks to null and is skipped.
    if (const Ref<Object> object = loaded.object.Lock(); object && destroy_assets) World::Current().DestroyNow(*object);
  }
  Close();
  // Comes last, so that no member is used after this object is destroyed.
  World::Current().DestroyNow(*this);
}

void AssetBundle::Close() {
  // Unload closes the bundle before the destructor does so again; the empty archive ends the
  // second call here.
  if (!archive_) return;
  // Each path's holders lose this bundle once, at the first time that the list names the path.
  for (const std::string& path : sharing_ == Sharing::Shared ? archive_->asset_paths : kNoPaths) {
    const auto holders = open_bundles_->by_asset_path.find(ToLower(path));
    if (holders == open_bundles_->by_asset_path.end()) continue;
    const auto mine = std::ranges::find(holders->second, this);
    if (mine == holders->second.end()) continue;
    holders->second.erase(mine);
    // No path keeps an empty list, because LoadReference takes the front of whatever it finds.
    if (holders->second.empty()) open_bundles_->by_asset_path.erase(holders);
  }
  assets_by_name_.clear();
  // Reset after the loop, which reads the paths from the archive.
  archive_.reset();
}

Ref<AssetBundle> Resources::Bundle() { return Singleton<BuiltIn>().bundle; }

Ref<Object> Resources::Load(std::string_view path, const TypeInfo& type) {
  const Ref<AssetBundle> bundle = Bundle();
  // "ui/icon" is looked up as "Assets/Resources/ui/icon", with case ignored. A built-in asset
  // outside that folder, such as a scene, is not found this way.
  return bundle ? bundle->LoadAsset(fmt::format("{}{}", kFolder, path), type) : nullptr;
}

void Resources::UnloadUnusedAssets() { World::Current().DestroyUnusedTemplates(); }

void Describe(TypeBuilder<TextAsset>& type) {
  type.About("A \".txt\" or \".bytes\" file from a bundle, as text or as bytes.")
      .Base<Object>()
      .ReadOnly("text", &TextAsset::Text)
      .ReadOnly("bytes", &TextAsset::Data);
}
OSTRADA_REGISTER_ENGINE(TextAsset);

void Describe(TypeBuilder<AssetBundle>& type) {
  type.About("An open bundle file: a zip archive of assets, which it makes when they are first asked for.")
      .Base<Object>()
      .StaticMethod("LoadFromMemory", AssetBundle::LoadFromMemory)
      .Parameters("bytes")
      .Note("nil, with a warning in the log, for bytes that are no bundle.")
      .StaticMethod("LoadFromFile", AssetBundle::LoadFromFile)
      .Parameters("path")
      .Note("nil, with a warning in the log, for a file that is missing or no bundle.")
      .Method("GetAllAssetNames", &AssetBundle::AssetNames)
      .Note("Full paths, in the bundle's order.")
      .Method("Contains", &AssetBundle::Contains)
      .Parameters("name")
      .Note("A name ignores case, and is a full path or a bare file name, with or without its extension.")
      .Method(
          "LoadAsset",
          [](AssetBundle& self, std::string_view name, const TypeInfo& of) { return self.LoadAsset(name, of); },
          Defaults(kTypeOf<Object>))
      .Parameters("name", "assetType")
      .Note("nil when there is no such asset of that class; a malformed file raises. Named as in Contains.")
      .Method("LoadAllAssets", &AssetBundle::LoadAllAssets)
      .Note("In the bundle's order.")
      .Method("Unload", &AssetBundle::Unload)
      .Parameters("destroyAssets")
      .Note("Closes the bundle and destroys it at once. The assets made from it stay, unless destroyAssets.");
}
OSTRADA_REGISTER_ENGINE(AssetBundle);

void Describe(TypeBuilder<Resources>& type) {
  type.About("The assets built into the package, those under \"Assets/Resources/\", found by their path.")
      .StaticMethod(
          "Load", [](std::string_view path, const TypeInfo& of) { return Resources::Load(path, of); },
          Defaults(kTypeOf<Object>))
      .Parameters("path", "assetType")
      .Note(
          "The path below \"Assets/Resources/\", without the extension; nil when there is no such asset of that class.")
      .StaticMethod("UnloadUnusedAssets", Resources::UnloadUnusedAssets)
      .Note("Frees the templates that nothing refers to now, instead of at the end of the frame.");
}
OSTRADA_REGISTER_ENGINE(Resources);

}  // namespace ostrada

/*
 * Builds a package in memory as maps from file names to bytes and writes it out at the end. The
 * assets are sorted into groups that share a bundle, and a group's dependencies are the other
 * groups that hold what its assets refer to. Pack joins the bundles, scripts and data files into
 * one set, lists their MD5 sums in files.txt and zips both into data.zip. Scenes and resources
 * take a separate way, into a bundle that carries everything they refer to. The maps are sorted,
 * so bundles and lists come out in the order of their names.
 */
#include "pack/packer.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "asset_bundles/asset_bundle_path_resolver.h"
#include "asset_bundles/hash_util.h"
#include "framework/core/app_const.h"
#include "pack/source_folder.h"
#include "pack/world_files.h"
#include "platform/application.h"
#include "platform/assets.h"
#include "platform/byte_reader.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/json.h"
#include "platform/scene_manager.h"
#include "platform/text.h"
#include "script_host/lua_loader.h"

namespace ostrada {
namespace {

constexpr std::string_view kFrameworkFolder = "Bundles/";
constexpr std::string_view kDataFolder = "Data/";
constexpr std::string_view kAdvertFolder = "Adverts/";
constexpr std::string_view kWorldDescriptionSuffix = ".bin.json";
constexpr std::string_view kAtlasSuffix = ".atlas/";
constexpr std::string_view kSpritesSuffix = ".sprites/";

using FileSet = std::map<std::string, Bytes>;

/// Assets, by the name of the group that shares a bundle with them.
using Groups = std::map<std::string, std::vector<std::string>>;

// These paths are where PackBuiltIn starts and what PackAssetBundles leaves out. A reference to
// one of them counts as no dependency.
bool IsBuiltIn(std::string_view path) {
  return path.starts_with(Resources::kFolder) || path.starts_with(SceneManager::kFolder);
}

/// The other groups that hold what the group's assets refer to.
std::set<std::string> DependenciesOf(const std::string& name, const Groups& groups, const SourceFolder& source) {
  std::set<std::string> dependencies;
  for (const std::string& asset : groups.at(name)) {
    for (const std::string& reference : source.References(asset)) {
      if (IsBuiltIn(reference)) continue;
      // References has already checked that the file exists. If no group holds it, it is packed
      // elsewhere, as when a prefab under Assets/ names something under Bundles/.
      const auto holder = std::ranges::find_if(
          groups, [&](const auto& group) { return std::ranges::count(group.second, reference) > 0; });
      if (holder == groups.end()) throw Error("{} cannot refer to {}: another manager loads that", asset, reference);
      // A reference within the group is met by its own bundle; without this check the bundle would
      // depend on itself.
      if (holder->first != name) dependencies.insert(holder->first);
    }
  }
  return dependencies;
}

// Calls WriteBundle itself because scripts are stored under the names that AssetName makes, not
// under their source paths.
Bytes PackScripts(const SourceFolder& source) {
  std::vector<ZipEntry> scripts;
  for (const std::string& path : source.Below(LuaFileUtils::kAssetFolder)) {
    scripts.push_back({LuaFileUtils::AssetName(path.substr(LuaFileUtils::kAssetFolder.size())), source.Content(path)});
  }
  return WriteBundle(std::move(scripts));
}

/// The scenes and the resources, with everything that they need.
Bytes PackBuiltIn(const SourceFolder& source) {
  std::vector<std::string> assets = source.Below("Assets/");
  std::erase_if(assets, std::not_fn(IsBuiltIn));
  // The list grows while it is walked, so that what a reference refers to is found too. That calls
  // for an index, as push_back may move the elements. The check for duplicates ends the loop when
  // assets refer to each other in a circle.
  for (std::size_t i = 0; i < assets.size(); ++i) {
    for (const std::string& reference : source.References(assets[i])) {
      if (std::ranges::count(assets, reference) == 0) assets.push_back(reference);
    }
  }
  return source.Bundle(assets);
}

/// The folder "X.atlas" is one group, and the sprites in "X.png.sprites" join the sheet "X.png" that they are cut from.
std::string GroupOf(const std::string& path) {
  // "Assets/X.atlas/a.png" gives "Assets/X.atlas", without the slash that the suffix ends in, and
  // "Assets/X.png.sprites/a.asset" gives "Assets/X.png". For other paths find returns npos, and
  // substr then keeps the whole path, which makes the asset a group of its own.
  const std::size_t atlas = path.find(kAtlasSuffix);
  return path.substr(0, atlas == path.npos ? path.find(kSpritesSuffix) : atlas + kAtlasSuffix.size() - 1);
}

/// The bundle manager's: one bundle for each asset or group, and their index.
FileSet PackAssetBundles(const SourceFolder& source) {
  Groups groups;
  for (const std::string& path : source.Below("Assets/")) {
    if (IsBuiltIn(path) || path.starts_with(LuaFileUtils::kAssetFolder)) continue;
    groups[GroupOf(path)].push_back(path);
  }

  const auto file_name = [](const std::string& group) {
    return HashUtil::BundleFileName(HashUtil::ConvertToABName(group));
  };
  const std::string folder = std::string(AssetBundlePathResolver::BundleSaveDirName) + "/";
  FileSet files;
  std::vector<AssetBundleData> records;
  std::set<std::string> needed;
  for (const auto& [name, assets] : groups) {
    // Two groups can end up with one file name. emplace then inserts nothing, and the error stops
    // the run before one bundle silently stands in for both.
    const auto [file, is_new] = files.emplace(folder + file_name(name), source.Bundle(assets));
    if (!is_new) throw Error("{} has the same key as another asset: rename one of them", name);
    // The reference holds only until the next emplace_back, which may move the vector, so the
    // record's dependencies are added in the same round.
    AssetBundleData& record = records.emplace_back(AssetBundleData{.shortName = std::string(Split(name, '/').back()),
                                                                   .fullName = file_name(name),
                                                                   .hash = HashUtil::Get(file->second),
                                                                   .debugName = name});
    for (const std::string& dependency : DependenciesOf(name, groups, source)) {
      record.dependencies.push_back(file_name(dependency));
      needed.insert(dependency);
    }
  }
  // A second pass is needed because a prefab may be referred to by a group that comes later:
  // Assets/A.prefab is packed before Assets/B.prefab, which may need it. Only a prefab that
  // nothing needs becomes a root.
  for (AssetBundleData& record : records) {
    const bool is_root = record.debugName.ends_with(".prefab") && !needed.contains(record.debugName);
    record.compositeType = is_root ? AssetBundleExportType::Root : AssetBundleExportType::Standalone;
  }
  files[folder + AssetBundlePathResolver::DependFileName] = WriteBundleIndex(records);
  return files;
}

/// The resource manager's: one bundle for each folder, and their manifest.
FileSet PackFrameworkBundles(const SourceFolder& source, const std::string& extension) {
  // Groups go by the folder right below Bundles/, in lower case, so Bundles/Icons/a.png and
  // Bundles/icons/b.png share one bundle.
  Groups groups;
  for (const std::string& path : source.Below(kFrameworkFolder))
    groups[ToLower(Split(path, '/')[1]) + extension].push_back(path);

  FileSet files;
  Json entries = Json::array();
  for (const auto& [name, assets] : groups) {
    files[name] = source.Bundle(assets);
    // A dot that remains once the extension is off marks a variant, as in the folder "Hero.hd".
    const bool is_variant = WithoutSuffix(name, extension).find('.') != name.npos;
    entries.push_back(
        {{"name", name}, {"dependencies", DependenciesOf(name, groups, source)}, {"variant", is_variant}});
  }
  const Json manifest{{"type", "AssetBundleManifest"}, {"bundles", entries}};
  files[AppConst::AssetDir] = WriteBundle({{"AssetBundleManifest.asset", ToBytes(manifest.dump())}});
  return files;
}

/// What the loopback server offers: a bundle for each folder, and the files beside them, such as logos, as they are.
FileSet PackAdverts(const SourceFolder& source) {
  FileSet files;
  Groups groups;
  for (const std::string& path : source.Below(kAdvertFolder)) {
    const std::vector<std::string_view> parts = Split(path, '/');
    const std::string name(parts[1]);
    // "Adverts/logo.png" has two parts and is copied as it is; "Adverts/Shop/a.png" has three and
    // goes into the bundle "Shop".
    if (parts.size() > 2) {
      groups[name].push_back(path);
    } else {
      files[name] = source.Content(path);
    }
  }
  for (const auto& [name, assets] : groups) files[name] = source.Bundle(assets);
  return files;
}

FileSet CollectDataFiles(const SourceFolder& source) {
  FileSet files;
  for (const std::string& path : source.Below(kDataFolder)) {
    const std::string name = path.substr(kDataFolder.size());
    if (name.ends_with(kWorldDescriptionSuffix)) {
      // Only ".json" is cut off: "maps/a.bin.json" becomes "maps/a.bin", with the built content in
      // place of the description.
      files[std::string(WithoutSuffix(name, ".json"))] =
          BuildWorldFile(ParseJson(AsText(source.Content(path)), path), path);
    } else {
      files[name] = source.Content(path);
    }
  }
  return files;
}

// Writes one line for each file: its name, its MD5 sum and the version. A version code of 7 ends
// the line in "1.0.7".
Bytes ListFiles(const FileSet& files, int version_code) {
  std::string list;
  for (const auto& [name, content] : files)
    list += fmt::format("{}|{}|1.0.{}\n", name, ToHex(Md5(content)), version_code);
  return ToBytes(list);
}

Bytes Archive(const FileSet& files, const Bytes& list, const std::string& password) {
  std::vector<ZipEntry> entries;
  std::set<std::string> folders;
  for (const auto& [name, content] : files) {
    // For a name without a slash rfind returns npos, and adding 1 wraps to 0, which leaves an
    // empty folder. "a/b/c.bin" gives "a/b/", whose entry goes in once, ahead of the first file in
    // it.
    const std::string folder = name.substr(0, name.rfind('/') + 1);
    if (!folder.empty() && folders.insert(folder).second) entries.push_back({folder});
    entries.push_back({name, content});
  }
  // The list cannot be among the files, since it is made from them, so it is added by itself.
  entries.push_back({"files.txt", list});
  return WriteZip(entries, password);
}

}  // namespace

// Writes each full name once, in a table at the front, and its number wherever a record or a
// dependency means it. If A depends on B, A gets 0 and B gets 1, and B's own record later repeats
// the 1. A reader has to take the fields in exactly this order.
Bytes WriteBundleIndex(const std::vector<AssetBundleData>& records) {
  std::map<std::string, std::int32_t> places;
  Bytes names, body;
  const auto append_name = [&](const std::string& name) {
    // The size is read before the insertion, so the first name gets 0 and the numbers follow the
    // order in which the names are added to the table.
    const auto [place, is_new] = places.emplace(name, places.size());
    if (is_new) AppendPrefixedText(names, name);
    AppendNumber(body, place->second);
  };
  for (const AssetBundleData& record : records) {
    AppendPrefixedText(body, record.debugName);
    append_name(record.fullName);
    AppendPrefixedText(body, record.shortName);
    AppendPrefixedText(body, record.hash);
    AppendNumber(body, static_cast<std::int32_t>(record.compositeType));
    AppendNumber(body, static_cast<std::int32_t>(record.dependencies.size()));
    for (const std::string& dependency : record.dependencies) append_name(dependency);
  }

  Bytes index = ToBytes(AssetBundleDataReader::kBinaryMagic);
  // The count and the names precede the records but are known only after the last one, which is
  // why names and body are gathered apart.
  AppendNumber(index, static_cast<std::int32_t>(places.size()));
  for (const Bytes* part : {&names, &body}) std::ranges::copy(*part, std::back_inserter(index));
  return index;
}

void Pack(const std::string& source_folder, const std::string& package_folder, const Settings& settings) {
  const SourceFolder source(source_folder);
  const Bytes& manifest = source.Content("manifest.json");
  const std::string& extension = settings.Text("package.bundleExtension");

  // What the package offers file by file is in the archive as well, so that an update renews the cached copies.
  FileSet content = PackAssetBundles(source);
  content[AppConst::LuaPackageWith(extension)] = PackScripts(source);
  FileSet data = content;
  // merge takes over only names that are not there yet: on a clash the asset bundles and scripts
  // win over the framework's bundles, and those over the data files.
  data.merge(PackFrameworkBundles(source, extension));
  data.merge(CollectDataFiles(source));

  content["files.txt"] = ListFiles(data, Application::VersionCodeOf(AsText(manifest), "manifest.json"));
  content["data.zip"] = Archive(data, content["files.txt"], settings.Text("package.archivePassword"));
  // Added after the list and the archive are made, so the built-in bundle is in neither of them.
  content[std::string(Resources::kBundleFile)] = PackBuiltIn(source);

  const std::string assets_folder = package_folder + "/assets";
  const std::string adverts_folder = package_folder + "/adverts";
  // Only a folder with a data.zip counts as an earlier package and is cleared, so that no outdated
  // bundles stay behind. By now everything for the assets folder has been built, and an error in a
  // reference or in the manifest's version has left the old package untouched.
  if (Files::IsFile(assets_folder + "/data.zip")) {
    Files::Delete(assets_folder);
    Files::Delete(adverts_folder);
  }
  for (const auto& [name, bytes] : content) Files::Write(Files::Join(assets_folder, name), bytes);
  for (const auto& [name, bytes] : PackAdverts(source)) Files::Write(Files::Join(adverts_folder, name), bytes);
  Files::Write(package_folder + "/manifest.json", manifest);
}

}  // namespace ostrada

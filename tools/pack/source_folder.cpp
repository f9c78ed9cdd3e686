/*
 * Holds a whole source folder in memory and answers which files lie below a prefix, what an asset
 * refers to and what its bundle looks like. The constructor reads every file, so later calls work
 * on the map alone. Below leaves out the meta files, and Bundle puts each one back beside its
 * asset.
 */
#include "pack/source_folder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/json.h"

namespace ostrada {
namespace {

constexpr const char* kMetaExtension = ".meta";
constexpr std::string_view kJsonExtensions[] = {".anim", ".asset", ".mat", ".prefab", ".scene"};

// Goes through objects and arrays alike; with an object the loop yields the values, so keys are
// not searched. "@Assets/A.mat" is kept once, as "Assets/A.mat".
void CollectReferences(const Json& json, std::vector<std::string>& references) {
  if (json.is_structured()) {
    for (const Json& member : json) CollectReferences(member, references);
  } else if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    const bool is_reference = text.starts_with("@Assets/") || text.starts_with("@Bundles/");
    if (is_reference && std::ranges::count(references, text.substr(1)) == 0) references.push_back(text.substr(1));
  }
}

}  // namespace

SourceFolder::SourceFolder(const std::string& folder) {
  for (const std::string& path : Files::List(folder)) files_[path] = Files::Read(Files::Join(folder, path));
}

// The reference points into the map and is good for as long as the SourceFolder lives.
const Bytes& SourceFolder::Content(const std::string& path) const {
  const auto file = files_.find(path);
  if (file == files_.end()) throw Error("the source folder has no {}", path);
  return file->second;
}

std::vector<std::string> SourceFolder::Below(std::string_view prefix) const {
  std::vector<std::string> paths;
  for (const auto& [path, content] : files_) {
    if (path.starts_with(prefix) && !path.ends_with(kMetaExtension)) paths.push_back(path);
  }
  return paths;
}

std::vector<std::string> SourceFolder::References(const std::string& path) const {
  std::vector<std::string> references;
  // Files with other extensions have no references, whatever they contain.
  if (std::ranges::any_of(kJsonExtensions, [&](std::string_view extension) { return path.ends_with(extension); })) {
    CollectReferences(ParseJson(AsText(Content(path)), path), references);
  }
  for (const std::string& reference : references) {
    // Checking here lets the callers take for granted that each path they get can be read.
    if (!files_.contains(reference)) throw Error("{} refers to {}, which does not exist", path, reference);
  }
  return references;
}

Bytes SourceFolder::Bundle(const std::vector<std::string>& paths) const {
  std::vector<ZipEntry> assets, metas;
  for (const std::string& path : paths) {
    assets.push_back({path, Content(path)});
    // Metas are gathered apart from the assets so that the index does not list them.
    if (const auto meta = files_.find(path + kMetaExtension); meta != files_.end())
      metas.push_back({meta->first, meta->second});
  }
  return WriteBundle(std::move(assets), std::move(metas));
}

Bytes WriteBundle(std::vector<ZipEntry> assets, std::vector<ZipEntry> others) {
  Json paths = Json::array();
  // The names have to be collected before the other entries are moved in behind the assets, or the
  // index would offer those as assets too.
  for (const ZipEntry& asset : assets) paths.push_back(asset.name);
  others.push_back({std::string(BundleArchive::kIndexEntry), ToBytes(Json{{"assets", paths}}.dump())});
  std::ranges::move(others, std::back_inserter(assets));
  return WriteZip(assets);
}

}  // namespace ostrada

/*
 * Resolves a file name to a path under the data folder, reads that file at most once and hands its
 * entry to a callback. LoadTreeData looks in m_dictQuad, fills a missing entry through ReadEntry,
 * queues the caller's function on the entry and then empties the queue by calling it, all before
 * it returns. Entries are shared pointers, so whoever holds one keeps it alive after OnDestroy has
 * cleared the map. The Describe functions give scripts the same entries, with the queue shown as a
 * single callback.
 */
#include "streaming/data/quad_tree_data_behaviour.h"

#include <utility>

#include "framework/core/util.h"
#include "platform/describe.h"
#include "platform/singleton.h"
#include "streaming/data/data_files.h"
#include "streaming/loading/test_scene_object.h"

namespace ostrada {
namespace {

using QuadDataCallBack = QuadTreeDataBehaviour::QuadDataCallBack;
using QuadTreePath = QuadTreeDataBehaviour::QuadTreePath;

/// A variable that the class keeps for the scripts.
struct StaticCallBack {
  QuadDataCallBack callBack;
};

// An error from the read or from building the objects leaves here before the caller has stored
// anything, so a later request for the same path tries the file again.
std::shared_ptr<QuadTreePath> ReadEntry(const std::string& path) {
  auto entry = std::make_shared<QuadTreePath>(path);
  entry->m_data = ReadObjectFile(path);
  entry->IsCompele = true;
  // Built once and kept in the entry, because GetLoadObjects makes new objects at each call; this
  // is what lets everyone who loads the path share them.
  entry->m_objs = entry->m_data->GetLoadObjects();
  return entry;
}

/// One callback that calls them all in order; null for none.
QuadDataCallBack Combine(std::vector<QuadDataCallBack> callbacks) {
  // LoadTreeData and the script property both tell "nobody waits" by a null function, which a
  // lambda over an empty list would not be.
  if (callbacks.empty()) return nullptr;
  return [callbacks = std::move(callbacks)](const std::shared_ptr<QuadTreePath>& entry) {
    for (const QuadDataCallBack& callback : callbacks) callback(entry);
  };
}

}  // namespace

// Nothing is put between the two parts. The result is also the cache key, so two spellings of one
// file's name get separate entries.
std::string QuadTreeDataBehaviour::GetPath(const std::string& file_name) const { return Util::DataPath() + file_name; }

void QuadTreeDataBehaviour::LoadTreeData(const std::string& file_name, QuadDataCallBack func) {
  const std::string path = GetPath(file_name);
  const bool was_cached = m_dictQuad.contains(path);
  // Cached before any callback runs, because one may ask for the same path.
  if (!was_cached) m_dictQuad.emplace(path, ReadEntry(path));
  // This copy of the pointer keeps the entry alive even when a callback destroys the component and
  // so clears the map.
  const std::shared_ptr<QuadTreePath> entry = m_dictQuad.at(path);
  if (func) entry->callBack.push_back(std::move(func));
  if (was_cached && entry->m_objs.empty()) return Log::Info("LoadPlayerData 0");
  // The queue is emptied before the first call, so a nested load of the same path does not run
  // these callbacks again. If callback A loads the path with B, the queue then holds B alone, and
  // B runs inside A.
  if (const QuadDataCallBack waiting = Combine(std::exchange(entry->callBack, {}))) waiting(entry);
}

bool QuadTreeDataBehaviour::IsComplete(const std::string& file_name) const {
  const auto found = m_dictQuad.find(GetPath(file_name));
  // A path gets into the map only after its read has succeeded, so a failed read answers false
  // here, like a path never asked for.
  return found != m_dictQuad.end() && found->second->IsCompele;
}

void Describe(TypeBuilder<QuadTreePath>& type) {
  const auto waiting = [](const QuadTreePath& entry) { return Combine(entry.callBack); };
  const auto set_waiting = [](QuadTreePath& entry, const QuadDataCallBack& callback) {
    // A null callback leaves the list empty, not holding one entry that would fail when called.
    entry.callBack.assign(callback ? 1 : 0, callback);
  };
  type.About(
          "One streaming data file as it was read: everyone who loads its path gets this same entry, with the same objects.")
      .Constructor<std::string>()
      .Parameters("path")
      .Note("A new entry that no file fills: its m_data stays nil until a script sets it.")
      .Property("path", &QuadTreePath::path)
      .Note("The file's full path.")
      .Property("m_data", &QuadTreePath::m_data)
      .Note("nil only in an entry that a script made with New; a missing file gives an empty record.")
      .Property("IsCompele", &QuadTreePath::IsCompele)
      .Note("True once the file has been read.")
      .Property("callBack", waiting, set_waiting)
      .Note("The callbacks still waiting for the file, as one; setting it replaces them all.")
      .Property("m_objs", &QuadTreePath::m_objs)
      .Note("The file's objects, the same for everyone who loads it.")
      .ReadOnly("Objs", &QuadTreePath::m_objs)
      .Note("The same list as m_objs.")
      .Method("bounds", &QuadTreePath::bounds)
      .Note("The world's box; the zero box without m_data, or when the file gives none.");
}
OSTRADA_REGISTER_AS("QuadTreeDataBehaviour.QuadTreePath", QuadTreePath);

void Describe(TypeBuilder<QuadTreeDataBehaviour>& type) {
  type.About("Reads streaming data files for the scripts, each path once for as long as the component lives.")
      .Base<Behaviour>()
      .StaticProperty(
          "callBack", [] { return Singleton<StaticCallBack>().callBack; },
          [](QuadDataCallBack callback) { Singleton<StaticCallBack>().callBack = std::move(callback); })
      .Note("Kept for the scripts: nothing calls it.")
      .Method("GetPath", &QuadTreeDataBehaviour::GetPath)
      .Parameters("fileName")
      .Note("The data folder's path with fileName after it.")
      .Method("LoadTreeData", &QuadTreeDataBehaviour::LoadTreeData)
      .Parameters("fileName", "func")
      .Note("Reads the file in the data folder and calls func before it returns; a file that cannot be read raises.")
      .Method("IsComplete", &QuadTreeDataBehaviour::IsComplete)
      .Parameters("fileName")
      .Note("Whether the file has been read.");
}
OSTRADA_REGISTER(QuadTreeDataBehaviour);
OSTRADA_REGISTER_DELEGATE(
    "QuadTreeDataBehaviour.QuadDataCallBack", QuadDataCallBack, {"file"},
    "Called with the file's entry, before LoadTreeData returns; a missing file has no objects, and one without objects calls back only the first time.");

}  // namespace ostrada

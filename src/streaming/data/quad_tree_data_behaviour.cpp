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

std::shared_ptr<QuadTreePath> ReadEntry(const std::string& path) {
  auto entry = std::make_shared<QuadTreePath>(path);
  entry->m_data = ReadObjectFile(path);
  entry->IsCompele = true;
  entry->m_objs = entry->m_data->GetLoadObjects();
  return entry;
}

/// One callback that calls them all in order; null for none.
QuadDataCallBack Combine(std::vector<QuadDataCallBack> callbacks) {
  if (callbacks.empty()) return nullptr;
  return [callbacks = std::move(callbacks)](const std::shared_ptr<QuadTreePath>& entry) {
    for (const QuadDataCallBack& callback : callbacks) callback(entry);
  };
}

}  // namespace

std::string QuadTreeDataBehaviour::GetPath(const std::string& file_name) const { return Util::DataPath() + file_name; }

void QuadTreeDataBehaviour::LoadTreeData(const std::string& file_name, QuadDataCallBack func) {
  const std::string path = GetPath(file_name);
  const bool was_cached = m_dictQuad.contains(path);
  // Cached before any callback runs, because one may ask for the same path.
  if (!was_cached) m_dictQuad.emplace(path, ReadEntry(path));
  const std::shared_ptr<QuadTreePath> entry = m_dictQuad.at(path);
  if (func) entry->callBack.push_back(std::move(func));
  if (was_cached && entry->m_objs.empty()) return Log::Info("LoadPlayerData 0");
  if (const QuadDataCallBack waiting = Combine(std::exchange(entry->callBack, {}))) waiting(entry);
}

bool QuadTreeDataBehaviour::IsComplete(const std::string& file_name) const {
  const auto found = m_dictQuad.find(GetPath(file_name));
  return found != m_dictQuad.end() && found->second->IsCompele;
}

void Describe(TypeBuilder<QuadTreePath>& type) {
  const auto waiting = [](const QuadTreePath& entry) { return Combine(entry.callBack); };
  const auto set_waiting = [](QuadTreePath& entry, const QuadDataCallBack& callback) {
    entry.callBack.assign(callback ? 1 : 0, callback);
  };
  type.Constructor<std::string>()
      .Property("path", &QuadTreePath::path)
      .Property("m_data", &QuadTreePath::m_data)
      .Property("IsCompele", &QuadTreePath::IsCompele)
      .Property("callBack", waiting, set_waiting)
      .Property("m_objs", &QuadTreePath::m_objs)
      .ReadOnly("Objs", &QuadTreePath::m_objs)
      .Method("bounds", &QuadTreePath::bounds);
}
OSTRADA_REGISTER_AS("QuadTreeDataBehaviour.QuadTreePath", QuadTreePath);

void Describe(TypeBuilder<QuadTreeDataBehaviour>& type) {
  type.Base<Behaviour>()
      .StaticProperty(
          "callBack", [] { return Singleton<StaticCallBack>().callBack; },
          [](QuadDataCallBack callback) { Singleton<StaticCallBack>().callBack = std::move(callback); })
      .Method("GetPath", &QuadTreeDataBehaviour::GetPath)
      .Method("LoadTreeData", &QuadTreeDataBehaviour::LoadTreeData)
      .Method("IsComplete", &QuadTreeDataBehaviour::IsComplete);
}
OSTRADA_REGISTER(QuadTreeDataBehaviour);
OSTRADA_REGISTER_DELEGATE("QuadTreeDataBehaviour.QuadDataCallBack", QuadDataCallBack);

}  // namespace ostrada

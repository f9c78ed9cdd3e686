#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"
#include "streaming/data/records.h"

namespace ostrada {

/// Reads streaming data files for the scripts, each path once for as long as the component lives.
class QuadTreeDataBehaviour : public Behaviour {
 public:
  struct QuadTreePath;
  using QuadDataCallBack = std::function<void(const std::shared_ptr<QuadTreePath>&)>;

  /// One file. Everyone who loads its path gets this same entry, with the same objects.
  struct QuadTreePath {
    explicit QuadTreePath(std::string full_path) : path(std::move(full_path)) {}

    Bounds bounds() const { return m_data ? m_data->bounds() : Bounds(); }

    std::string path;
    std::shared_ptr<QuadTreeData> m_data;
    bool IsCompele = false;
    std::vector<QuadDataCallBack> callBack;  ///< Those still waiting.
    std::vector<std::shared_ptr<TestSceneObject>> m_objs;
  };

  std::string GetPath(const std::string& file_name) const;

  /// Calls `func` before it returns. A missing file has no objects, and a file without objects calls back only the
  /// first time that it is asked for. One that cannot be read is an error, and is not cached.
  void LoadTreeData(const std::string& file_name, QuadDataCallBack func);

  bool IsComplete(const std::string& file_name) const;

  void OnDestroy() override { m_dictQuad.clear(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<QuadTreePath>> m_dictQuad;
};

}  // namespace ostrada

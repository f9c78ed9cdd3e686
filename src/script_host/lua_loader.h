#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/bytes.h"

namespace ostrada {

/// Decides where a script's source comes from: a loose file wins over the text asset in the scripts' bundle.
/// A name is a path such as "Logic/Game", with or without ".lua". Main thread.
class LuaFileUtils {
 public:
  static constexpr std::string_view kAssetFolder = "Assets/Lua/";

  /// The script's name inside the scripts' bundle.
  static std::string AssetName(std::string_view name);

  void AddSearchPath(const std::string& folder);

  /// The path of the loose file, when there is one. An absolute name stands for itself.
  std::optional<std::string> FindFile(std::string_view name) const;

  std::optional<Bytes> ReadFile(std::string_view name) const;

  Ref<AssetBundle> m_lua_AssetBundle;

 private:
  std::vector<std::string> searchPaths;  ///< Folders, in the order they were added.
};

/// The file utility as this game sets it up: one bundle, and the data folder's "lua" directory.
class LuaLoader : public LuaFileUtils {};

}  // namespace ostrada

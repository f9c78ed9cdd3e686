/*
 * Turns a script's name into its source, looking through the search folders before the bundle.
 */
#include "script_host/lua_loader.h"

#include <algorithm>

#include <fmt/core.h>

#include "framework/core/app_const.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/text.h"

namespace ostrada {

std::string LuaFileUtils::AssetName(std::string_view name) {
  // "Logic/Game" and "Logic/Game.lua" both give "Assets/Lua/Logic/Game" followed by
  // AppConst::LuaPrefix.
  return fmt::format("{}{}{}", kAssetFolder, WithoutSuffix(name, ".lua"), AppConst::LuaPrefix);
}

void LuaFileUtils::AddSearchPath(const std::string& folder) {
  // Keeps repeated calls from growing the list. Folders are compared as text, so "lua" and "lua/"
  // count as two.
  if (std::ranges::count(searchPaths, folder) == 0) searchPaths.push_back(folder);
}

std::optional<std::string> LuaFileUtils::FindFile(std::string_view name) const {
  const std::string file = fmt::format("{}.lua", WithoutSuffix(name, ".lua"));
  // An absolute name is not tried in the search folders.
  if (file.starts_with('/')) return Files::IsFile(file) ? std::optional(file) : std::nullopt;
  for (const std::string& folder : searchPaths) {
    if (std::string path = Files::Join(folder, file); Files::IsFile(path)) return path;
  }
  return std::nullopt;
}

std::optional<Bytes> LuaFileUtils::ReadFile(std::string_view name) const {
  // Once a loose file is found its read decides the result; the bundle is not asked even when that
  // read gives nothing.
  if (const auto path = FindFile(name)) return Files::Read(*path, Http::kTextReplySetting);
  return m_lua_AssetBundle ? m_lua_AssetBundle->ReadFile(AssetName(name)) : std::nullopt;
}

}  // namespace ostrada

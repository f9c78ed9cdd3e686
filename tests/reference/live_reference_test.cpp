// Holds the checked-in reference to what a running game's scripts find: every class at its path, every member of the
// kind its row gives, enumeration numbers, read-only and write-only members refusing the other way, members that
// scripts do not see absent, and no member reading nil where its row does not say "or nil".

#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/text.h"
#include "support/game.h"

namespace ostrada {
namespace {

/// Each row as "path\tmember\tkind\ttype", and each class as "path\t\tclass\tHOW", HOW telling how a probe reaches
/// the class and an instance: "preloaded", and "component" or "new", each followed by a space.
std::vector<std::string> RowsOf(const std::string& page) {
  std::vector<std::string> rows;
  std::string path;
  for (std::string_view line : Split(page, '\n')) {
    if (line.starts_with("## ")) {
      path = line.substr(3);
      if (path == "Engine") path.clear();  // the module itself has a table of its own
      if (!path.empty()) rows.push_back(path + "\t\tclass\t");
    } else if (path.empty()) {
      continue;
    } else if (line.starts_with("A component:")) {
      rows.back() += "component ";
    } else if (line.starts_with("Scripts make one with")) {
      rows.back() += "new ";
    } else if (line.starts_with("Preloaded:")) {
      rows.back() += "preloaded ";
    } else if (line.starts_with("| `") && !line.starts_with("| `__")) {
      const std::vector<std::string_view> cells = Split(line, '|');
      if (cells.size() < 5) continue;
      std::string member(Trim(cells[1]));
      member = member.substr(1, member.size() - 2);  // the backticks
      rows.push_back(fmt::format("{}\t{}\t{}\t{}", path, member, Trim(cells[2]), Trim(cells[3])));
    }
  }
  return rows;
}

// The probe gives back a line for each row that the running state contradicts.
constexpr std::string_view kProbe = R"(
local failures = {}
local function fail(path, member, text) failures[#failures + 1] = path .. ' ' .. member .. ': ' .. text end
local function resolve(path)
  local value = _G
  for part in path:gmatch('[^.]+') do
    if value == nil then return nil end
    value = value[part]
  end
  return value
end
local class, instance, class_path
for _, line in ipairs(rows) do
  local path, member, kind, shape = line:match('^([^\t]*)\t([^\t]*)\t([^\t]*)\t(.*)$')
  if kind == 'class' then
    if shape:find('preloaded') then pcall(require, path) end
    class, instance, class_path = resolve(path), nil, path
    if type(class) ~= 'table' then fail(path, '', 'no class there') class = nil end
    if class and shape:find('component') then
      local added, value = pcall(function() return Engine.GameObject.New('probe'):AddComponent(class) end)
      if added and value ~= nil then instance = value else fail(path, '', 'AddComponent gave ' .. tostring(value)) end
    elseif class and shape:find('new') then
      local made, value = pcall(class.New)
      if made then instance = value end
    end
  elseif class then
    local name = member:gsub('^[.:]', ''):gsub('%(.*$', '')
    local static = kind:find('static') or kind == 'value' or kind == 'constant' or kind == 'delegate constructor'
    local scene_only = kind:find('scene files only')
    local holder = static and class or instance
    local read, value = true, nil
    if holder ~= nil then read, value = pcall(function() return holder[name] end) end
    if scene_only then
      if holder ~= nil and read and value ~= nil then fail(path, member, 'scripts see it') end
    elseif kind == 'value' then
      if value ~= tonumber(shape:match('= (%-?%d+)')) then fail(path, member, 'is ' .. tostring(value)) end
    elseif kind:find('method') or kind == 'delegate constructor' then
      local found = static and value or (class and rawget(class, name)) or (class and class[name])
      if type(found) ~= 'function' then fail(path, member, 'no function') end
    elseif holder ~= nil then
      if kind:find('read%-only') then
        local wrote, message = pcall(function() holder[name] = nil end)
        if wrote or not tostring(message):find('can only be read') then fail(path, member, 'can be written') end
      end
      if kind:find('write%-only') then
        if read or not tostring(value):find('can only be written') then fail(path, member, 'can be read') end
      elseif read and value == nil and not shape:find('or nil') and shape ~= 'any' then
        fail(path, member, 'reads nil, and its row does not say "or nil"')
      end
    end
  end
end
return failures
)";

std::vector<std::string> Probe(Game& game, const std::vector<std::string>& rows) {
  game.SetGlobal("rows", rows);
  return game.Lua<std::vector<std::string>>(std::string(kProbe));
}

TEST(Reference, WhatItSaysIsWhatARunningGamesScriptsFind) {
  Game game;
  std::vector<std::string> rows;
  for (const std::string& name : Files::List(Files::ProgramFolder() + "/docs-source/reference")) {
    if (name == "index.md" || name == "members.md") continue;
    const std::vector<std::string> page =
        RowsOf(Files::ReadText(Files::ProgramFolder() + "/docs-source/reference/" + name));
    rows.insert(rows.end(), page.begin(), page.end());
  }
  ASSERT_GT(rows.size(), 2000u);
  EXPECT_THAT(Probe(game, rows), testing::IsEmpty());
  game.TakeUncaught();  // what a probe's member raised on a bare instance
}

TEST(Reference, AProbeOfTheLiveStateCatchesARowThatIsWrong) {
  Game game;
  const std::vector<std::string> wrong = {
      "Engine.Time\t\tclass\t",
      "Engine.Time\tframeCount\tstatic write-only property\tinteger",
      "Engine.Time\tnoSuchMember\tstatic read-only property\tnumber",
      "Engine.KeyCode\t\tclass\t",
      "Engine.KeyCode\tA\tvalue\t= 98",
      "Engine.GameObject\t\tclass\tnew",
      "Engine.GameObject\ttag\tread-only property\tstring",
      "Engine.Animator\t\tclass\tcomponent",
      "Engine.Animator\tcontroller\tfield\tEngine.AnimatorController",
      "Engine.Nowhere\t\tclass\t",
  };
  EXPECT_THAT(Probe(game, wrong),
              testing::ElementsAre(
                  testing::HasSubstr("frameCount: can be read"), testing::HasSubstr("noSuchMember: can be written"),
                  testing::HasSubstr("noSuchMember: reads nil"), testing::HasSubstr("A: is 97"),
                  testing::HasSubstr("tag: can be written"), testing::HasSubstr("controller: reads nil"),
                  testing::HasSubstr("Engine.Nowhere : no class there")));
  game.TakeUncaught();
}

}  // namespace
}  // namespace ostrada

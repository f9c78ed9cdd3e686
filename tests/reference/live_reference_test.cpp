// Holds the checked-in reference to what a running game's scripts find: every class at its path, every member of the
// kind its row gives, enumeration numbers, read-only and write-only members refusing the other way, members that
// scripts do not see absent, and no member reading nil where its row does not say "or nil".

#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/text.h"
#include "reference/class_text.h"
#include "reference/pages.h"
#include "support/game.h"

namespace ostrada {
namespace {

/// How a probe reaches each class and an instance of it, by the path at which scripts find it, as the catalogue that
/// writes the pages knows it, not as their words say: "preloaded", and "component" or "new", each followed by a space.
std::map<std::string, std::string> HowToReachEachClass() {
  const Catalogue catalogue;
  std::map<std::string, std::string> ways;
  for (const auto& [page, types] : catalogue.ByPage()) {
    for (const TypeInfo* type : types) {
      std::string& way = ways[catalogue.PathOf(*type)];
      if (catalogue.IsPreloaded(*type)) way += "preloaded ";
      if (IsComponent(*type)) way += "component ";
      if (MakesOwn(*type)) way += "new ";
    }
  }
  return ways;
}

/// Each row as "path\tmember\tkind\ttype", and each class as "path\t\tclass\tHOW", HOW as `HowToReachEachClass`
/// gives it.
std::vector<std::string> RowsOf(const std::string& page, const std::map<std::string, std::string>& ways) {
  std::vector<std::string> rows;
  std::string path;
  for (std::string_view line : Split(page, '\n')) {
    if (line.starts_with("## ")) {
      path = line.substr(3);
      if (path == "Engine") path.clear();  // the module itself has a table of its own
      const auto way = ways.find(path);
      if (!path.empty()) rows.push_back(path + "\t\tclass\t" + (way == ways.end() ? "" : way->second));
    } else if (path.empty()) {
      continue;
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

// The probe gives back a line for each row that the running state contradicts, and last the number of member rows
// that it could hold against the state.
constexpr std::string_view kProbe = R"(
local failures, probed = {}, 0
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
    if class and shape:find('component') and instance == nil then fail(path, '', 'no instance to probe') end
  elseif class then
    local name = member:gsub('^[.:]', ''):gsub('%(.*$', '')
    local static = kind:find('static') or kind == 'value' or kind == 'constant' or kind == 'delegate constructor'
    local scene_only = kind:find('scene files only')
    local holder = static and class or instance
    local read, value = true, nil
    if holder ~= nil then read, value = pcall(function() return holder[name] end) end
    if holder ~= nil or kind:find('method') or kind == 'delegate constructor' then probed = probed + 1 end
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
failures[#failures + 1] = tostring(probed)
return failures
)";

struct Probed {
  std::vector<std::string> failures;
  int members = 0;  ///< Of the member rows, those that it held against the state.
};

Probed Probe(Game& game, const std::vector<std::string>& rows) {
  game.SetGlobal("rows", rows);
  std::vector<std::string> found = game.Lua<std::vector<std::string>>(std::string(kProbe));
  const int members = ParseInt(found.back());
  found.pop_back();
  return {found, members};
}

TEST(Reference, WhatItSaysIsWhatARunningGamesScriptsFind) {
  Game game;
  const std::map<std::string, std::string> ways = HowToReachEachClass();
  std::vector<std::string> rows;
  for (const std::string& name : Files::List(Files::ProgramFolder() + "/docs-source/reference")) {
    if (name == "index.md" || name == "members.md") continue;
    const std::vector<std::string> page =
        RowsOf(Files::ReadText(Files::ProgramFolder() + "/docs-source/reference/" + name), ways);
    rows.insert(rows.end(), page.begin(), page.end());
  }
  const Probed probed = Probe(game, rows);
  EXPECT_THAT(probed.failures, testing::IsEmpty());
  // It holds at least every static member and method, and every member of a component, which it adds to an object:
  // of each class that the catalogue knows as a component, whatever way the rows give to reach it.
  std::set<std::string, std::less<>> components;
  const Catalogue catalogue;
  for (const auto& [page, types] : catalogue.ByPage()) {
    for (const TypeInfo* type : types) {
      if (IsComponent(*type)) components.insert(catalogue.PathOf(*type));
    }
  }
  int must_probe = 0;
  bool component = false;
  for (const std::string& row : rows) {
    const std::vector<std::string_view> cells = Split(row, '\t');
    const std::string_view kind = cells[2];
    if (kind == "class") {
      component = components.contains(cells[0]);
    } else if (component || kind.find("static") != kind.npos || kind.find("method") != kind.npos || kind == "value" ||
               kind == "constant" || kind == "delegate constructor") {
      ++must_probe;
    }
  }
  EXPECT_GE(probed.members, must_probe);
  EXPECT_GT(must_probe, 1000);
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
  EXPECT_THAT(Probe(game, wrong).failures,
              testing::ElementsAre(
                  testing::HasSubstr("frameCount: can be read"), testing::HasSubstr("noSuchMember: can be written"),
                  testing::HasSubstr("noSuchMember: reads nil"), testing::HasSubstr("A: is 97"),
                  testing::HasSubstr("tag: can be written"), testing::HasSubstr("controller: reads nil"),
                  testing::HasSubstr("Engine.Nowhere : no class there")));
  game.TakeUncaught();
}

}  // namespace
}  // namespace ostrada

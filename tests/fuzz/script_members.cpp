// Every member that scripts can reach, called from Lua with arbitrary receivers and arguments: nothing a script
// passes may crash the process; a call that cannot be made is a script error. Each input is a run of calls: for each,
// the class, the member, the receiver and up to four arguments, taken from a pool of values that earlier calls add to,
// or made from the input's bytes.
//
// Calls that would leave this machine or end the run are left out: the proxy below catches every HTTP request, and
// the members in `kLeftOut` connect sockets or quit.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_game.h"
#include "fuzz/fuzz_input.h"
#include "platform/members.h"
#include "platform/scene.h"
#include "platform/type_info.h"

using namespace ostrada;

namespace {

constexpr std::string_view kLeftOut[] = {"Application.Quit", "NetworkManager.SendConnect", "LuaManager.Close"};
constexpr std::size_t kMostCalls = 8;
constexpr std::size_t kMostArguments = 4;

bool IsLeftOut(const TypeInfo& type, std::string_view member) {
  for (std::string_view left_out : kLeftOut) {
    if (left_out == fmt::format("{}.{}", type.name, member)) return true;
  }
  return false;
}

/// The members as a Lua table: for each class, its name, whether it is a component, and its members as
/// {name, kind, static}, where the kind is "m" for a method, "g" to read a variable and "s" to write one.
std::string Catalogue() {
  std::string lua = "{";
  for (const TypeInfo* type : TypeInfo::All()) {
    if (type->name.empty() || !type->members) continue;
    std::string members;
    const auto add = [&](std::string_view name, char kind, bool is_static) {
      if (!IsLeftOut(*type, name)) members += fmt::format("{{'{}','{}',{}}},", name, kind, is_static);
    };
    for (const Variable& variable : type->members->variables) {
      if (!variable.scripted) continue;
      add(variable.name, 'g', variable.owner == nullptr);
      if (variable.set) add(variable.name, 's', variable.owner == nullptr);
    }
    for (const Method& method : type->members->methods) {
      if (method.scripted && !method.overloads.empty()) add(method.name, 'm', method.overloads[0].owner == nullptr);
    }
    lua += fmt::format("{{'{}',{},{},{{{}}}}},", type->name, type->is_engine, type->IsA(kTypeOf<Component>), members);
  }
  return lua + "}";
}

// Finds each class where scripts find it, makes an instance of each that can be made, and offers `fuzz_call`.
constexpr const char* kPrelude = R"(
local found, seen = {}, {}
local function walk(module, depth)
  if seen[module] or depth > 3 then return end
  seen[module] = true
  for _, entry in pairs(module) do
    if type(entry) == "table" then
      local hidden = getmetatable(entry)
      if type(hidden) == "string" then found[hidden] = found[hidden] or entry
      elseif hidden == nil then walk(entry, depth + 1) end
    end
  end
end
walk(_G, 0)

local function resolve(name, engine)
  local ok, class = pcall(function()
    if found[name] then return found[name] end
    local outer, inner = name:match("^(.+)%.([^.]+)$")
    if outer then return (engine and Engine[outer] or found[outer] or require(outer))[inner] end
    if engine then return Engine[name] end
    return require(name)
  end)
  return ok and class or nil
end

local holder = Engine.GameObject.New("fuzz holder")
fuzz_classes, fuzz_instances = {}, {}
for index, entry in ipairs(catalogue) do
  local class = resolve(entry[1], entry[2])
  fuzz_classes[index] = class
  if class then
    local ok, instance = pcall(function() if entry[3] then return holder:AddComponent(class) end return class.New() end)
    if ok then fuzz_instances[index] = instance end
  end
end

fuzz_pool = {false, true, 0, 1, -1, 0.5, 2^31, 2^53, -2^63, 1e308, 0/0, 1/0, -1/0, "", "a",
  "Assets/UI/Standard.atlas/Panel.png", "../../x", "UIView.Context", "Tessaly.ByteBuffer", string.rep("x", 70000),
  {}, {1, 2, 3}, {x = 1, [0] = "z"}, function() end, function() error("raised") end, function(...) return ... end,
  coroutine.create(function() end), newproxy(), holder, Engine.GameObject.New("fuzz"), Engine.Vector3.New(1, 2, 3),
  Engine.Bytes.New("ab\0c"), Engine.Color.New(1, 0, 0, 1)}
local fixed = #fuzz_pool
fuzz_errors = {}

function fuzz_call(class_index, member_index, receiver, ...)
  class_index = class_index % #catalogue + 1
  local entry, class = catalogue[class_index], fuzz_classes[class_index]
  local member = entry[4][member_index % math.max(#entry[4], 1) + 1]
  if not class or not member then return end
  local name, kind, static = member[1], member[2], member[3]
  local arguments, count = {...}, select("#", ...)
  for i = 1, count do
    if type(arguments[i]) == "table" then arguments[i] = fuzz_pool[arguments[i][1] % #fuzz_pool + 1] end
  end
  local own = static and class or fuzz_instances[class_index]
  local self = receiver and fuzz_pool[receiver % #fuzz_pool + 1] or own
  local ok, result = pcall(function()
    if kind == "g" then return (self or class)[name] end
    if kind == "s" then (self or class)[name] = arguments[1] return end
    local method = (own or class)[name]
    if static then return method(unpack(arguments, 1, count)) end
    return method(self, unpack(arguments, 1, count))
  end)
  if not ok then fuzz_errors[#fuzz_errors + 1] = tostring(result) end
  if ok and result ~= nil then
    if #fuzz_pool < 64 then fuzz_pool[#fuzz_pool + 1] = result else fuzz_pool[fixed + 1 + class_index % (64 - fixed)] = result end
  end
end
)";

/// Texts of the standard library's exceptions, which tell a player or a script's author nothing.
constexpr std::string_view kUnclear[] = {"_M_",         "basic_string", "std::",         "bad_alloc", "bad_optional",
                                         "bad_variant", "bad_function", "bad_weak",      "stoi",      "stod",
                                         "map::at",     "vector::",     "json.exception"};

/// An error may quote what it was given, so a text that the input holds proves nothing.
void RequireClear(const std::vector<std::string>& errors, std::string_view input) {
  for (const std::string& error : errors) {
    for (std::string_view unclear : kUnclear) {
      if (error.find(unclear) == std::string::npos || input.find(unclear) != std::string_view::npos) continue;
      std::fprintf(stderr, "unclear: %s\n", error.c_str());
      Require(false, "every error says what was wrong in the system's own words");
    }
  }
}

/// The bytes as a Lua string literal.
std::string Quoted(ByteView bytes) {
  std::string quoted = "\"";
  for (const std::uint8_t byte : bytes) quoted += fmt::format("\\{}", byte);
  return quoted + "\"";
}

std::string Argument(FuzzInput& input) {
  const std::uint8_t kind = input.Byte();
  if (kind < 0x80) return fmt::format("{{{}}}", kind);
  if (kind < 0xC0) return std::to_string(static_cast<std::int16_t>(input.Byte() << 8 | input.Byte()));
  return Quoted(input.Piece(64));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game& game = []() -> Game& {
    // Every HTTP request goes to a port on which nothing listens.
    for (const char* name : {"http_proxy", "https_proxy", "ALL_PROXY"}) setenv(name, "http://127.0.0.1:9", 1);
    unsetenv("no_proxy");
    Game& made = FuzzGame();
    made.Scripts().DoString(fmt::format("local catalogue = {}\n{}", Catalogue(), kPrelude), "fuzz prelude");
    return made;
  }();

  FuzzInput input(data, size);
  std::string calls;
  for (std::size_t call = 0; call < kMostCalls && !input.Empty(); ++call) {
    const std::size_t class_index = input.Choice(1 << 16);
    const std::size_t member_index = input.Byte();
    const std::uint8_t receiver = input.Byte();
    std::string arguments;
    for (std::size_t count = input.Byte() % (kMostArguments + 1); count > 0; --count) {
      arguments += ", " + Argument(input);
    }
    calls += fmt::format("fuzz_call({}, {}, {}{})\n", class_index, member_index,
                         receiver < 0x40 ? std::to_string(receiver) : "nil", arguments);
  }
  game.Scripts().DoString(calls, "fuzz calls");
  game.RunFrames(1);
  const std::string_view text = AsText(ByteView(data, size));
  RequireClear(game.Lua<std::vector<std::string>>("local raised = fuzz_errors fuzz_errors = {} return raised"), text);
  RequireClear(game.TakeUncaught(), text);
  return 0;
}

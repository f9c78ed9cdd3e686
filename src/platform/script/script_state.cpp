/*
 * Sets up the Lua state that the game's scripts run in and gives native code its entry points to
 * it. Construction opens the class bindings, replaces the module loaders and `print`, and fills
 * the module `Engine` with the function that needs no host and the events; native libraries,
 * delegates and the routine functions are added by later calls. One pair of tables,
 * EngineFunctions and kEngineEvents, feeds both what is installed and what EngineMembers
 * describes, so the two cannot drift apart. LuaLooper holds the interpreter weakly and raises its
 * events each frame or step.
 */
#include <algorithm>

#include "platform/describe.h"
#include "platform/script.h"
#include "platform/script/interpreter.h"
#include "platform/script/script_routines.h"
#include "platform/text.h"
#include "platform/time.h"

extern "C" {
int luaopen_bit(lua_State*);
int luaopen_cjson(lua_State*);
int luaopen_cjson_safe(lua_State*);
int luaopen_lpeg(lua_State*);
int luaopen_socket_core(lua_State*);

// No package offers these three. They are null unless a build links them.
[[gnu::weak]] int luaopen_pb(lua_State*);
[[gnu::weak]] int luaopen_protobuf_c(lua_State*);
[[gnu::weak]] int luaopen_sproto_core(lua_State*);
}

namespace ostrada {
namespace {

// `open` is null for a weak function that the build did not link, and OpenLibrary chooses its path
// by that.
struct NativeLibrary {
  std::string_view module;
  lua_CFunction open;
};

const NativeLibrary kNativeLibraries[] = {
    {"bit", luaopen_bit},
    {"cjson", luaopen_cjson},
    {"cjson.safe", luaopen_cjson_safe},
    {"lpeg", luaopen_lpeg},
    {"socket.core", luaopen_socket_core},
    {"pb", luaopen_pb},
    {"protobuf.c", luaopen_protobuf_c},
    {"sproto.core", luaopen_sproto_core},
};

/// Pushes the script as a function; false, with nothing pushed, when there is no such script.
bool LoadFile(lua_State* L, const std::string& name) {
  const std::optional<Bytes> content = Interpreter::Of(L).read_file(name);
  if (!content) return false;
  // The mark has to go first: Lua's parser would reject it, and it would hide the signature from
  // the check below.
  const std::string_view source = WithoutByteOrderMark(AsText(*content));
  // The "@" tells Lua that the chunk name is a file name. "ui/main" and "ui/main.lua" both become
  // "@ui/main.lua", so messages name a script the same way however it was asked for.
  const std::string chunk_name = fmt::format("@{}.lua", WithoutSuffix(name, ".lua"));
  // The interpreter does not check a compiled chunk, so a damaged one could reach any memory: a file is run as text.
  if (source.starts_with(LUA_SIGNATURE))
    throw Error("the script {} is compiled, and only a script's text is run", name);
  // luaL_loadbuffer leaves its message on the stack, and lua_error raises that.
  if (luaL_loadbuffer(L, source.data(), source.size(), chunk_name.c_str()) != 0) lua_error(L);
  return true;
}

// For callers to whom a missing script is an error. SearchScripts uses LoadFile directly, because
// there the next loader may still find the module.
void LoadExistingFile(lua_State* L, const std::string& name) {
  if (!LoadFile(L, name)) throw Error("cannot open the script {}: there is no such file", name);
}

int DoFile(lua_State* L) {
  // A copy, because Lua may free the string once the next line takes it off the stack. With the
  // stack emptied, whatever is there after the call is a result of the script, and lua_gettop
  // counts them.
  const std::string name = luaL_checkstring(L, 1);
  lua_settop(L, 0);
  LoadExistingFile(L, name);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L);
}

int SearchScripts(lua_State* L) {
  // The suffix goes before the dots are replaced: "ui.main.lua" becomes "ui.main" and then
  // "ui/main", where the other order would give "ui/main/lua". The file reader is asked for the
  // path without a suffix.
  const std::string path = ReplaceAll(WithoutSuffix(luaL_checkstring(L, 1), ".lua"), ".", "/");
  // A loader that finds nothing returns a text, which `require` adds to its own error message if
  // no other loader succeeds.
  if (!LoadFile(L, path)) PushText(L, fmt::format("\n\tno script '{}'", path));
  return 1;
}

// The loader that SearchTypes hands to `require`: calling it yields the class that was stored in
// the closure.
int ReturnUpvalue(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  return 1;
}

/// After the scripts, so that a script may have the name of a class.
int SearchTypes(lua_State* L) {
  const TypeInfo* type = Interpreter::Of(L).classes.Find(luaL_checkstring(L, 1));
  // Returning nothing adds no line to the error of `require`; SearchScripts has already given one
  // for the name.
  if (!type) return 0;
  PushOne(L, Value::Type(type));
  lua_pushcclosure(L, ReturnUpvalue, 1);
  return 1;
}

// Stands in package.preload for a library that is not linked, so the error comes only when a
// script requires it. `require` passes the module's name as the first argument.
int RefuseUnlinkedLibrary(lua_State* L) {
  return luaL_error(L, "the native library '%s' is not included in this build", luaL_checkstring(L, 1));
}

int Print(lua_State* L) {
  std::string line;
  for (int i = 1, count = lua_gettop(L); i <= count; ++i) {
    // The `tostring` taken when the state was made, so a script that later replaces the global
    // does not change what `print` writes.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    std::size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    if (!text) throw Error("'tostring' must return a string to 'print'");
    line.append(i > 1 ? "\t" : "").append(text, size);
    lua_pop(L, 1);
  }
  Log::Info("{}", line);
  return 0;
}

/// Calls its first upvalue with its second before the arguments.
int CallBound(lua_State* L) {
  // Each insert goes to the bottom, so the bound value is placed first and the function last. A
  // call with (a) turns into value, a and then function, value, a, which leaves 3 - 1 = 2
  // arguments for lua_call.
  for (int upvalue : {2, 1}) {
    lua_pushvalue(L, lua_upvalueindex(upvalue));
    lua_insert(L, 1);
  }
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

int MakeDelegate(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  // Without a second argument, or with nil, the function itself is returned and stays equal to
  // itself. Otherwise the two stack values become the closure's upvalues in the order that
  // CallBound expects, and each call makes a new closure, equal to no earlier one. `false` counts
  // as a value to bind.
  lua_settop(L, lua_isnoneornil(L, 2) ? 1 : 2);
  if (lua_gettop(L) == 2) lua_pushcclosure(L, CallBound, 2);
  return 1;
}

/// Scripts come from the game's own lookup only, never from the machine's Lua folders.
void ReplaceLoaders(lua_State* L) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  int place = 1;  // the first serves package.preload, and stays
  // Places 2 and 3 take the two searches and place 4 takes nil. `require` goes through the list in
  // order and stops at the first nil, so the nil has to come last.
  for (lua_CFunction loader : {Guarded<SearchScripts>, Guarded<SearchTypes>, lua_CFunction()}) {
    loader ? lua_pushcfunction(L, loader) : lua_pushnil(L);
    lua_rawseti(L, -2, ++place);
  }
  lua_pop(L, 2);
  lua_register(L, "dofile", Guarded<DoFile>);
}

int IsAlive(lua_State* L) {
  const Box* box = Box::At(L, 1);
  lua_pushboolean(L, box && box->IsAlive());
  return 1;
}

/// A function of the module `Engine`, as the reference tells it and as the state installs it: with its signature as
/// its first upvalue, and the host as its second where it needs one.
struct EngineFunction {
  EngineMember member;
  lua_CFunction function;
  bool needs_host;  ///< It runs routines on the behaviour that `EnableRoutines` gives.
};

// StartRoutine looks at its arguments itself and also takes a native routine, so a change to these
// shapes alters the described signature, not what the call accepts.
constexpr Shape kFunction{.kind = Shape::Kind::Function};
const Shape* const kRoutineParameters[] = {&kFunction, &Convert<Arguments>::kShape};

const std::vector<EngineFunction>& EngineFunctions() {
  using detail::kShapesOf;
  // Built once and never changed: every installed function keeps a pointer to its signature in
  // here, and a vector that grew would move them away from under the closures.
  static const std::vector<EngineFunction> functions = {
      {{"IsAlive",
        {.parameters = kShapesOf<Value>, .result = &Convert<bool>::kShape, .names = {"value"}},
        nullptr,
        "Whether the value is a native object that has not been destroyed; false for anything else."},
       IsAlive,
       false},
      {{"StartRoutine",
        {.parameters = kRoutineParameters,
         .result = &Convert<RoutineHandle>::kShape,
         .variadic = true,
         .names = {"routine", "..."}},
        nullptr,
        "Runs the function as a routine across frames, with the arguments after it; a native routine (such as "
        "`InstallApk`'s) is started the same way, without arguments. It runs its first step at once."},
       Guarded<StartRoutine>,
       true},
      {{"StopRoutine",
        {.parameters = kShapesOf<RoutineHandle>, .names = {"handle"}},
        nullptr,
        "Ends a routine that `StartRoutine` gave."},
       Guarded<StopRoutine>,
       true},
      {{"Wait",
        {.parameters = kShapesOf<double>, .defaults = {Value::Number(0)}, .names = {"seconds"}},
        nullptr,
        "Inside a routine: waits that many seconds of game time, or one frame without an argument. Elsewhere an "
        "error."},
       Guarded<Wait>,
       true},
  };
  return functions;
}

/// The events, each raised with the length of the frame or step in seconds.
struct EngineEvent {
  std::string_view name;
  // A pointer to member, so that one table serves each interpreter's own events.
  Event<float> Interpreter::*event;
  std::string_view meaning;
};
const EngineEvent kEngineEvents[] = {
    {"UpdateEvent", &Interpreter::update, "Raised every frame with the frame's seconds."},
    {"LateUpdateEvent", &Interpreter::late_update, "Raised every frame after the updates, with the frame's seconds."},
    {"FixedUpdateEvent", &Interpreter::fixed_update, "Raised every fixed step with the step's seconds."},
};

void InstallEngineFunctions(lua_State* L, Behaviour* host) {
  for (const EngineFunction& each : EngineFunctions()) {
    // Each function belongs to exactly one of two passes: the constructor's, with no host,
    // installs IsAlive, and that of EnableRoutines installs the three that need a host. Until then
    // those three are absent from `Engine`.
    if (each.needs_host != (host != nullptr)) continue;
    lua_pushlightuserdata(L, const_cast<Overload*>(&each.member.signature));
    if (host) PushOne(L, Value::Of(*host));
    lua_pushcclosure(L, each.function, host ? 2 : 1);
    StoreAtPath(L, fmt::format("{}.{}", Classes::kEngineModule, each.member.name));
  }
}

void Raise(const std::weak_ptr<Interpreter>& state, Event<float> Interpreter::*event) {
  // The locked pointer keeps the interpreter alive while its handlers run, even if one of them
  // ends the ScriptState. Once the interpreter is gone, nothing is raised.
  if (const auto interpreter = state.lock()) ((*interpreter).*event).Raise(Time::Delta());
}

}  // namespace

ScriptState::ScriptState(FileReader read_file) : interpreter_(std::make_shared<Interpreter>()) {
  interpreter_->read_file = std::move(read_file);
  interpreter_->Protected([this](lua_State* L) {
    interpreter_->classes.Open(L);
    ReplaceLoaders(L);
    lua_getglobal(L, "tostring");
    lua_pushcclosure(L, Guarded<Print>, 1);
    lua_setglobal(L, "print");
    InstallEngineFunctions(L, nullptr);
    for (const EngineEvent& each : kEngineEvents) {
      PushOne(L, Value::Of((*interpreter_).*each.event));
      StoreAtPath(L, fmt::format("{}.{}", Classes::kEngineModule, each.name));
    }
  });
}

ScriptState::~ScriptState() = default;

void ScriptState::OpenLibrary(std::string_view module) {
  const auto library = std::ranges::find(kNativeLibraries, module, &NativeLibrary::module);
  if (library == std::end(kNativeLibraries)) throw Error("there is no native library \"{}\"", module);
  interpreter_->Protected([&](lua_State* L) {
    lua_getglobal(L, "package");
    // A linked library is opened now and its result stored in package.loaded, where `require`
    // finds it without calling a loader. For an unlinked one the refusing function goes into
    // package.preload instead. Either way the stack ends as package, table, name, value, which is
    // why the store uses -3.
    lua_getfield(L, -1, library->open ? "loaded" : "preload");
    PushText(L, module);
    lua_pushcfunction(L, library->open ? library->open : RefuseUnlinkedLibrary);
    if (library->open) {
      // The library's opening function gets the module's name as its argument, just as `require`
      // would pass it.
      PushText(L, module);
      lua_call(L, 1, 1);
    }
    // A library that returns nothing has registered itself.
    if (!lua_isnil(L, -1)) lua_rawset(L, -3);
  });
}

void ScriptState::Bind(std::string_view path, const TypeInfo& type) {
  interpreter_->Protected([&](lua_State* L) { interpreter_->classes.Bind(L, path, type); });
}

const TypeInfo* ScriptState::FindType(std::string_view name) const { return interpreter_->classes.Find(name); }

std::string ScriptState::PathOf(const TypeInfo& type) const { return interpreter_->classes.PathOf(type); }

ClassPlace ScriptState::PlaceOf(const TypeInfo& type) const { return interpreter_->classes.PlaceOf(type); }

std::vector<std::string_view> ScriptState::OperatorsOf(const TypeInfo& type) const {
  std::vector<std::string_view> names;
  interpreter_->Protected([&](lua_State* L) { names = interpreter_->classes.OperatorsOf(L, type); });
  return names;
}

std::span<const ScriptOperator> ScriptOperators() {
  // The binding gives every class without a base its `__tostring`, and engine objects their `__eq`
  // (Classes::PushMembers).
  static constexpr ScriptOperator kOperators[] = {
      {"__add", "a + b"}, {"__sub", "a - b"},
      {"__mul", "a * b"}, {"__div", "a / b"},
      {"__unm", "-a"},    {"__eq", "a == b", "→ boolean: whether both are one object"},
      {"__lt", "a < b"},  {"__tostring", "tostring(a)", "→ string"},
  };
  return kOperators;
}

void ScriptState::BindDelegateConstructor(std::string_view path) {
  interpreter_->Protected([&](lua_State* L) {
    lua_pushcfunction(L, MakeDelegate);
    StoreAtPath(L, path);
  });
}

void ScriptState::EnableRoutines(Behaviour& host) {
  interpreter_->Protected([&](lua_State* L) { InstallEngineFunctions(L, &host); });
}

ScriptTable ScriptState::Globals() const {
  ScriptTable globals;
  interpreter_->Protected([&](lua_State* L) { globals = ScriptTable(interpreter_->Hold(L, LUA_GLOBALSINDEX)); });
  return globals;
}

// From here on a script runs, and may end this object: the bodies use nothing of it.

ScriptFunction ScriptState::FindFunction(std::string_view name) const {
  // Walks the name from the globals: "ui.Main.Open" reads ui, then Main, then Open, and removes
  // the parent at each step so that one value remains. A step through anything but a table, or an
  // end that is no function, leaves the handle empty, and calling an empty handle returns nil.
  // lua_gettable respects `__index`, so this walk may run script code.
  ScriptFunction function;
  interpreter_->Protected([&](lua_State* L) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (std::string_view key : Split(name, '.')) {
      if (!lua_istable(L, -1)) return;
      PushText(L, key);
      lua_gettable(L, -2);
      lua_remove(L, -2);
    }
    if (lua_isfunction(L, -1)) function = ScriptFunction(Interpreter::Of(L).Hold(L, -1));
  });
  return function;
}

Value ScriptState::DoFile(const std::string& name) {
  Value result;
  interpreter_->Protected([&](lua_State* L) {
    LoadExistingFile(L, name);
    // Asks for one result, so Lua drops any further ones and supplies nil for a script that
    // returns nothing.
    lua_call(L, 0, 1);
    result = ReadResult(L, Convert<Value>::kShape);
  });
  return result;
}

Value ScriptState::DoString(std::string_view source, const std::string& chunk_name, const Shape& shape) {
  Value result;
  interpreter_->Protected([&](lua_State* L) {
    if (luaL_loadbuffer(L, source.data(), source.size(), ("@" + chunk_name).c_str()) != 0) lua_error(L);
    lua_call(L, 0, 1);
    // A result that does not fit the shape makes ReadResult throw, so the caller never gets a
    // value of another kind.
    result = ReadResult(L, shape);
  });
  return result;
}

Value ScriptState::Require(const std::string& module) {
  const Value name = Value::Of(module);
  // Goes through the script's own `require`, so a module that is already loaded is not run again.
  // The span points at the local `name`, which has to live until the call returns.
  return FindFunction("require").Call({&name, 1}, &Convert<Value>::kShape);
}

void ScriptState::CollectGarbage() {
  // A full cycle, which also finalises the boxes that no script can reach and so lets go of their
  // native objects.
  interpreter_->Protected([](lua_State* L) { lua_gc(L, LUA_GCCOLLECT, 0); });
}

// Counts the living references; a slot that waits in `released` is no longer included.
std::size_t ScriptState::ReferenceCount() const { return interpreter_->Link().reference_count; }

std::size_t ScriptState::MemoryInUse() const {
  constexpr std::size_t kKilobyte = 1024;
  std::size_t bytes = 0;
  interpreter_->Protected(
      [&](lua_State* L) { bytes = lua_gc(L, LUA_GCCOUNT, 0) * kKilobyte + lua_gc(L, LUA_GCCOUNTB, 0); });
  return bytes;
}

std::span<const EngineMember> EngineMembers() {
  // Describes all functions first and then the events, whether or not EnableRoutines has been
  // called. The list is static, so the returned span stays valid.
  static const std::vector<EngineMember> members = [] {
    std::vector<EngineMember> all;
    for (const EngineFunction& each : EngineFunctions()) all.push_back(each.member);
    for (const EngineEvent& each : kEngineEvents) {
      all.push_back({.name = each.name,
                     .signature = {.names = {"seconds"}},
                     .event = &Convert<Event<float>>::kShape,
                     .meaning = each.meaning});
    }
    return all;
  }();
  return members;
}

void LuaLooper::FixedUpdate() { Raise(interpreter_, &Interpreter::fixed_update); }
void LuaLooper::Update() { Raise(interpreter_, &Interpreter::update); }
void LuaLooper::LateUpdate() { Raise(interpreter_, &Interpreter::late_update); }

void Describe(TypeBuilder<ScriptState>& type) {
  type.About("The Lua state that the game's scripts run in, as a value that scripts can only hand on.");
}
OSTRADA_REGISTER_ENGINE(ScriptState);

void Describe(TypeBuilder<LuaLooper>& type) {
  type.About(
          "Raises Engine.UpdateEvent, LateUpdateEvent and FixedUpdateEvent; the game adds its own, and one that a script adds raises nothing.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER_ENGINE(LuaLooper);

}  // namespace ostrada

/*
 * Runs the life of the script state from creation to Close. Awake builds the state with its
 * libraries and bindings but runs no script. StartLoadAsset then finds the scripts' bundle, in the
 * data folder or by a routine that copies it from the package, and both ways end in InitRes, which
 * runs the entry file and starts the update events. Scripts can call Close at almost any point, so
 * the state is tested again after script code or a wait.
 */
#include "script_host/lua_manager.h"

#include "framework/core/app_const.h"
#include "framework/core/start_up_step.h"
#include "framework/core/util.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/web_request.h"
#include "script_host/lua_binder.h"

namespace ostrada {

void LuaManager::Awake() {
  // One that a script adds by hand stays without a state: there is only one.
  if (instance_) return;
  // Not reset by Close, so Instance still gives this manager afterwards, and a manager added later
  // gets no state of its own.
  instance_ = this;
  loader = std::make_shared<LuaLoader>();
  // The callback holds its own share of the loader, so the state can still read files after Close
  // has dropped the member.
  lua = std::make_unique<ScriptState>([loader = loader](const std::string& name) { return loader->ReadFile(name); });
  for (const char* module : {"pb", "sproto.core", "protobuf.c", "lpeg", "bit", "socket.core", "cjson", "cjson.safe"}) {
    lua->OpenLibrary(module);
  }
  // Classes and delegates are in place before the first script runs, since Main.lua is only
  // started from InitRes.
  LuaBinder::Bind(*lua);
  DelegateFactory::Init(*lua);
  lua->EnableRoutines(*this);
  lua->Globals().Set("IS_EDITOR", false);
}

// For the calls that cannot go on without a state. It throws after Close and also on a second
// manager, which never had one; CallFunction and LuaGC quietly do nothing instead.
ScriptState& LuaManager::OpenState() const {
  if (!lua) throw Error("the script state is closed");
  return *lua;
}

void LuaManager::StartLoadAsset(LuaDelegateLoaded loaded) {
  // Only the check matters here: without a state there is no loader either, and the lines below
  // use it.
  OpenState();
  // The parts are joined without a separator, so DataPath has to end in one.
  const std::string local_path = Util::DataPath() + ToLower(AppConst::LuaPackage());
  Log::Info("StartLoadAsset = {}", local_path);
  loader->m_lua_AssetBundle = Files::IsFile(local_path) ? AssetBundle::LoadFromFile(local_path) : nullptr;
  // The bundle itself is tested, not the file, so a local file that gives no bundle also leads to
  // the copy.
  if (loader->m_lua_AssetBundle) return InitRes(loaded);
  StartRoutine(CopyFromPackage(local_path, std::move(loaded)));
}

// Both parameters are taken by value because the routine goes on after its caller has returned,
// when references would dangle.
Routine LuaManager::CopyFromPackage(std::string local_path, LuaDelegateLoaded loaded) {
  WebRequest request(Util::AppContentPath() + AppConst::LuaPackage());
  while (!request.IsDone()) co_await NextFrame();
  // Close may have run during the wait, and the loader is then gone as well. The loaded callback
  // is not called in that case.
  if (!lua) co_return;

  if (request.ErrorText().empty()) loader->m_lua_AssetBundle = AssetBundle::LoadFromMemory(request.Data());
  // StartLoadAsset left the bundle null, so this one test catches a failed request as well as data
  // that is no bundle.
  if (!loader->m_lua_AssetBundle) {
    Application::ReportFailedStart();
    throw Error("the package has no usable scripts' bundle at {} {}", request.Url(), request.ErrorText());
  }
  // Written only after the data has given a bundle, so unusable data does not reach the file that
  // the next start tries first.
  Guard([&] { Files::Write(local_path, request.Data()); });  // without the copy, the next start copies again
  InitRes(loaded);
}

void LuaManager::InitRes(const LuaDelegateLoaded& loaded) {
  RunStartUpStep([this] { RunEntryFile(); });
  // Main.lua or its Main may have closed the state; then there is nothing to update, and loaded is
  // not called.
  if (!lua) return;
  // InitRes can run more than once, and the looper from the first run is used again instead of
  // adding a second.
  if (!loop) loop = Owner().AddComponent<LuaLooper>();
  loop->SetState(*lua);
  if (loaded) loaded();
}

void LuaManager::RunEntryFile() {
  OpenState();
  // Added before Main.lua is run, so that a loose copy of it wins over the bundled one. A repeated
  // InitRes adds the same folder, which AddSearchPath ignores.
  loader->AddSearchPath(Util::DataPath() + "lua");
  DoFile("Main.lua");
  // Running the file may itself have closed the state.
  if (!lua) return;
  const ScriptFunction main = lua->FindFunction("Main");
  if (!main) throw Error("Main.lua must define the global function Main");
  main();
}

void LuaManager::DoFile(const std::string& name) { OpenState().DoFile(name); }

void LuaManager::DoLocalFile(const std::string& name) {
  OpenState();
  // DoFile alone would fall back to the bundle. Once a loose file is known to exist, the loader
  // picks it first.
  if (!loader->FindFile(name)) throw Error("cannot open the script {}: there is no such loose file", name);
  DoFile(name);
}

ScriptTable LuaManager::RequireTable(const std::string& module) {
  const Value result = OpenState().Require(module);
  // A module that returns something else, such as true, counts as having no table.
  return result.Is<ScriptTable>() ? result.As<ScriptTable>() : nullptr;
}

void LuaManager::CallFunction(const std::string& name, std::span<const Value> arguments) {
  // A closed state is skipped without a log line, unlike a missing function, so late calls during
  // shutdown stay quiet.
  if (!lua) return;
  if (const ScriptFunction function = lua->FindFunction(name)) {
    function.Call(arguments);
  } else {
    Log::Warning("the script function {} does not exist", Log::Outside(name));
  }
}

void LuaManager::LuaGC() {
  if (lua) lua->CollectGarbage();
}

void LuaManager::Close() {
  // The looper was given the state by reference, so it is sent away before the state ends.
  Destroy(std::exchange(loop, nullptr));
  lua = nullptr;
  loader = nullptr;
}

void Describe(TypeBuilder<LuaManager>& type) {
  // A script only gets a token for its own state: owning it would keep the state from closing.
  const auto state = [](const LuaManager& self) {
    return std::shared_ptr<ScriptState>(self.ShareLuaState(), [](auto*) {});
  };
  type.About(
          "Owns the one script state: starts the scripts at start-up, runs script files, and calls script functions by name.")
      .Base<Manager>()
      .StaticProperty("Instance", LuaManager::Instance)
      .Note("The one that owns the state; another that a script adds stays without one.")
      .ReadOnly("ShareLuaState", state)
      .Note("nil after Close.")
      .Method("InitStart", &LuaManager::InitStart)
      .Parameters("loaded()")
      .Note("The same as StartLoadAsset.")
      .Method("InitRes", &LuaManager::InitRes)
      .Parameters("loaded()")
      .Note(
          "Runs Main.lua and its Main() again, starts the scripts' update events when they are not yet, then calls loaded.")
      .Method("StartLoadAsset", &LuaManager::StartLoadAsset)
      .Parameters("loaded()")
      .Note(
          "Start-up does this already. Loads the scripts' bundle (a later frame when it must be copied from the package), then goes on as InitRes.")
      .Method("DoFile", &LuaManager::DoFile)
      .Parameters("name")
      .Note(
          "A loose file of DataPath..\"lua/\" first, else the scripts' bundle; runs it again each time, and raises when there is neither.")
      .Method("DoLocalFile", &LuaManager::DoLocalFile)
      .Parameters("name")
      .Note("Only a loose file: without one it raises \"cannot open the script … there is no such loose file\".")
      .Method("RequireTable", &LuaManager::RequireTable)
      .Parameters("module")
      .Note("require module; nil when it gives no table.")
      .Method("CallFunction", [](LuaManager& self, const std::string& name,
                                 const Arguments& arguments) { self.CallFunction(name, arguments); })
      .Parameters("name", "...")
      .Note(
          "name is a dotted global (\"Game.OnInitOK\"); its results are dropped, and a missing one is logged as a warning and skipped.")
      .Method("LuaGC", &LuaManager::LuaGC)
      .Method("Close", &LuaManager::Close)
      .Note("Ends the scripts for good, once the calling script has returned: no script runs after it.");
}
OSTRADA_REGISTER(LuaManager);
OSTRADA_REGISTER_DELEGATE("Tessaly.LuaManager.LuaDelegateLoaded", LuaManager::LuaDelegateLoaded, {},
                          "Called once the scripts have started: Main.lua has run and its Main() has returned.");

}  // namespace ostrada

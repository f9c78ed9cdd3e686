#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "framework/core/base.h"
#include "platform/script.h"
#include "script_host/lua_loader.h"

namespace ostrada {

/// Owns the one Lua state: creates it with its libraries and bindings, starts the scripts when asked, and calls them by
/// name. A manager on the object "GameManager"; main thread. A script's error reaches the caller.
class LuaManager : public Manager {
 public:
  using LuaDelegateLoaded = std::function<void()>;

  static const Ref<LuaManager>& Instance() { return instance_; }

  void Awake() override;

  /// Null after `Close`.
  ScriptState* ShareLuaState() const { return lua.get(); }

  /// Loads the scripts' bundle from the data folder, copying it out of the package first when it is not there, and goes
  /// on with `InitRes`: at once, or in a later frame after a copy.
  void StartLoadAsset(LuaDelegateLoaded loaded);
  void InitStart(LuaDelegateLoaded loaded) { StartLoadAsset(std::move(loaded)); }

  /// Runs "Main.lua" and its function `Main`, starts the scripts' update events, and then calls `loaded`.
  void InitRes(const LuaDelegateLoaded& loaded);

  void DoFile(const std::string& name);
  /// Runs a loose file, never a script of the bundle.
  void DoLocalFile(const std::string& name);
  ScriptTable RequireTable(const std::string& module);

  /// Calls the function of that dotted global name and drops its results. A missing one is logged and skipped.
  void CallFunction(const std::string& name, std::span<const Value> arguments = {});

  void LuaGC();

  /// From then on no script is called. When a script asks, the state ends once that script has returned.
  void Close();

 private:
  ScriptState& OpenState() const;
  Routine CopyFromPackage(std::string local_path, LuaDelegateLoaded loaded);
  void RunEntryFile();

  static inline Ref<LuaManager> instance_;

  std::unique_ptr<ScriptState> lua;
  std::shared_ptr<LuaLoader> loader;
  Ref<LuaLooper> loop;
};

}  // namespace ostrada

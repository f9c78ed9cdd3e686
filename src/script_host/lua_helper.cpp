/*
 * Gives scripts static functions to look up a class, fetch a manager, or have data handed to a
 * function of theirs. The manager getters share one lookup and differ only in the name they ask
 * for. Nothing is stored here: the answers depend on the script state and the managers registered
 * at the time of the call.
 */
#include "script_host/lua_helper.h"

#include "platform/describe.h"
#include "platform/text.h"
#include "script_host/lua_manager.h"

namespace ostrada {
namespace {

// Asks for the base type, so the same lookup fits managers of different classes.
Ref<Manager> Registered(const char* name) { return AppFacade::Instance().GetManager<Manager>(name); }

}  // namespace

const TypeInfo* LuaHelper::GetType(std::string_view classname) {
  // There may be no manager yet, or one whose state is closed. In both cases the search falls back
  // to the registered descriptions, without the script state's own bindings.
  const ScriptState* state = LuaManager::Instance() ? LuaManager::Instance()->ShareLuaState() : nullptr;
  return state ? state->FindType(classname) : TypeInfo::Find(classname);
}

Ref<Manager> LuaHelper::GetPanelManager() { return Registered(ManagerName::Panel); }
Ref<Manager> LuaHelper::GetResManager() { return Registered(ManagerName::Resource); }
Ref<Manager> LuaHelper::GetNetManager() { return Registered(ManagerName::Network); }
Ref<Manager> LuaHelper::GetGameManager() { return Registered(ManagerName::Game); }
Ref<Manager> LuaHelper::GetSoundManager() { return Registered(ManagerName::Sound); }

void LuaHelper::OnCallLuaFunc(std::string_view data, const ScriptFunction& func) {
  // Called before the log, so when func throws, no warning is written.
  func(data);
  Log::Warning("OnCallLuaFunc length:>>{}", data.size());
}

void LuaHelper::OnJsonCallFunc(std::string_view data, const ScriptFunction& func) {
  // Logged before the call, so the data is on record even when func throws. This length counts
  // UTF-16 units, unlike the bytes in OnCallLuaFunc: a UTF-8 "é" counts 1 here and 2 there.
  Log::Warning("OnJsonCallback data:>>{} lenght:>>{}", Log::Outside(data), Utf16Length(data));
  func(data);
}

void Describe(TypeBuilder<LuaHelper>& type) {
  type.About("Finds classes by name and the registered managers for scripts, and passes data on to a script function.")
      .StaticMethod("GetType", LuaHelper::GetType)
      .Parameters("classname")
      .Note("By name or module path (\"Tessaly.Util\"); nil when scripts have no such class.")
      .StaticMethod("GetPanelManager", LuaHelper::GetPanelManager)
      .StaticMethod("GetResManager", LuaHelper::GetResManager)
      .StaticMethod("GetNetManager", LuaHelper::GetNetManager)
      .Note("Always nil: no network manager is registered. A script adds Tessaly.NetworkManager to an object itself.")
      .StaticMethod("GetGameManager", LuaHelper::GetGameManager)
      .StaticMethod("GetSoundManager", LuaHelper::GetSoundManager)
      .StaticMethod("OnCallLuaFunc", LuaHelper::OnCallLuaFunc)
      .Parameters("data", "func(data)")
      .Note("Calls func with data when there is one, then logs a warning with data's length in bytes.")
      .StaticMethod("OnJsonCallFunc", LuaHelper::OnJsonCallFunc)
      .Parameters("data", "func(data)")
      .Note("Logs a warning with data and its length, then calls func with data when there is one.");
}
OSTRADA_REGISTER(LuaHelper);

}  // namespace ostrada

/*
 * Ties a component to an instance of a script module by holding two references, the module's table
 * and the instance in lua_class. Load fills them, Call forwards an event while the instance is
 * there, and Release drops both. Load does nothing while either is held, so a change of module has
 * to release first.
 */
#include "script_host/behaviours/game_bind_behaviour.h"

#include "platform/describe.h"
#include "script_host/behaviours/table_binding.h"
#include "script_host/lua_manager.h"

namespace ostrada {

void GameBindBehaviour::Awake() {
  Load();
  Call("OnAwake");
}

void GameBindBehaviour::OnDestroy() {
  // The module hears this event before Release, since Call returns early once lua_class is gone.
  Guard([this] { Call("OnDestroy"); });
  Release();
}

void GameBindBehaviour::ResetLua(std::string path) {
  Release();
  m_lua_path = std::move(path);
  Load();
}

void GameBindBehaviour::Load() {
  const Ref<LuaManager> host = LuaManager::Instance();
  // An empty path is no error: the component stays unbound until ResetLua brings a path. A closed
  // script state also ends the load here.
  if (m_lua_path.empty() || !host || !host->ShareLuaState() || table || lua_class) return;
  table = host->RequireTable(m_lua_path);
  // What "new" returns is dropped, so the instance can only arrive through lua_class.
  if (const auto make = table.Find<ScriptFunction>("new")) (*make)(*this);
}

void GameBindBehaviour::Call(std::string_view function) {
  if (!lua_class) return;
  // Looked up anew for each event, so a function replaced in the module counts from the next event
  // on.
  if (const auto found = table.Find<ScriptFunction>(function)) (*found)(lua_class, *this);
}

void GameBindBehaviour::Release() {
  table = nullptr;
  lua_class = nullptr;
}

void Describe(TypeBuilder<GameBindBehaviour>& type) {
  type.About("Gives its object an instance of a script module, whose functions get the object's life cycle.")
      .Base<Behaviour>()
      .Field("m_lua_path", &GameBindBehaviour::m_lua_path)
      .Note(
          "The module, required as the component wakes, so a script that adds one calls ResetLua(path). Its new(component) must set lua_class.")
      .Property("path", &GameBindBehaviour::m_lua_path)
      .Note("The same as m_lua_path.")
      .Property("lua_class", &GameBindBehaviour::lua_class)
      .Note(
          "The instance: until it is set, the module's OnAwake, OnStart, OnEnable, OnDisable and OnDestroy are not called.")
      .ReadOnly("table", &GameBindBehaviour::Module)
      .Note("The module; nil until it has been required.")
      .Method("ResetLua", &GameBindBehaviour::ResetLua)
      .Parameters("path")
      .Note("Drops the instance, requires the module at path and calls its new(component); no OnAwake follows.")
      .Method("IsTouchedUI", [](GameBindBehaviour&) { return IsPointerOnUI(); })
      .Note(kIsTouchedUINote);
}
OSTRADA_REGISTER(GameBindBehaviour);

}  // namespace ostrada

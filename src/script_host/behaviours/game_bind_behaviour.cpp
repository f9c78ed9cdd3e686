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
  if (m_lua_path.empty() || !host || !host->ShareLuaState() || table || lua_class) return;
  table = host->RequireTable(m_lua_path);
  if (const auto make = table.Find<ScriptFunction>("new")) (*make)(*this);
}

void GameBindBehaviour::Call(std::string_view function) {
  if (!lua_class) return;
  if (const auto found = table.Find<ScriptFunction>(function)) (*found)(lua_class, *this);
}

void GameBindBehaviour::Release() {
  table = nullptr;
  lua_class = nullptr;
}

void Describe(TypeBuilder<GameBindBehaviour>& type) {
  type.Base<Behaviour>()
      .Field("m_lua_path", &GameBindBehaviour::m_lua_path)
      .Property("path", &GameBindBehaviour::m_lua_path)
      .Property("lua_class", &GameBindBehaviour::lua_class)
      .ReadOnly("table", &GameBindBehaviour::Module)
      .Method("ResetLua", &GameBindBehaviour::ResetLua)
      .Method("IsTouchedUI", [](GameBindBehaviour&) { return IsPointerOnUI(); });
}
OSTRADA_REGISTER(GameBindBehaviour);

}  // namespace ostrada

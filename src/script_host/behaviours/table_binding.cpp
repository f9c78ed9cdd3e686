/*
 * Binds a script's table to a component and looks its event functions up once, so later events
 * need no search by name. Attach fills the binding, the owner may then add to the table, and Wake
 * opens it for events.
 */
#include "script_host/behaviours/table_binding.h"

#include "platform/application.h"
#include "platform/input.h"
#include "platform/ui/events/pointer_events.h"
#include "script_host/behaviours/companions.h"

namespace ostrada {

bool IsPointerOnUI() {
  if (!Application::IsMobilePlatform()) return EventSystem::IsPointerOverGameObject();
  // The count comes first because touch 0 exists only while a finger is down.
  return Input::TouchCount() > 0 && EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId);
}

bool TableBinding::Attach(const ScriptTable& table) {
  if (table && table == m_table) return false;
  // Runs even when the new table is null, so passing none unbinds the old one.
  clearFunc();
  m_table = table;
  if (!table) {
    Log::Error("null == luaTable  ");
    return false;
  }

  luaFile = table.Find<std::string>("__cname").value_or("");
  for (std::size_t role = 0; role < kRoleCount; ++role) {
    if (!names_[role].empty()) mDictFunc[role] = table.Find<ScriptFunction>(names_[role]).value_or(nullptr);
  }
  if (const auto companion = component_.GetComponent<InjectionBehaviour>()) SetByName(table, companion->Injections);
  return true;
}

void TableBinding::Wake() {
  m_table.Set("this", component_);
  // Must be set before the call below, which Call would otherwise skip.
  loadLuaSucc = true;
  Call(kAwake, component_);
}

void TableBinding::clearFunc() {
  // Taken out first, so that it runs once even when it fails or binds another table.
  std::exchange(mDictFunc[kExit], nullptr)(m_table, component_.Owner());
  m_table = nullptr;
  mDictFunc = {};
  loadLuaSucc = false;
}

}  // namespace ostrada

/*
 * Binds a view to a script's table and runs its whole start within AddLuaFunc: attach, textures,
 * "Awake", the extra function, "Start". Changes of application focus are reported as events that
 * carry the table's name.
 */
#include "script_host/behaviours/ui_behaviour.h"

#include "framework/core/util.h"
#include "platform/describe.h"
#include "platform/render/sprite.h"
#include "script_host/behaviours/companions.h"
#include "services/reporting/tdga_profile_manager.h"

namespace ostrada {
namespace {

// In the order of `TableBinding::Role`.
constexpr TableBinding::FuncName kFuncName{"Awake",         "GameOnEnable",  "Start",
                                           "GameOnDisable", "OnGameDestroy", "OnExit"};

}  // namespace

// The binding keeps a reference to kFuncName, which therefore has to outlive the views. It names
// the first six roles; the update, collision and trigger roles stay empty and are not looked up.
UIBehaviour::UIBehaviour() : TableBehaviour(kFuncName) {}

void UIBehaviour::AddLuaFunc(const ScriptTable& table, const ScriptFunction& extra) {
  // For a null table or the one already bound, extra is not called either.
  if (!binding_.Attach(table)) return;
  // Placed between Attach and Wake so that "Awake" already finds the textures in the table.
  if (const auto companion = GetComponent<TexturesBehaviour>()) SetByName(table, companion->m_Textures);
  binding_.Wake();
  extra(table, Owner());
  // "Awake" or extra may have bound another table, which then had its own "Start"; the old one
  // must not get one now.
  if (getTable() == table) binding_.Call(TableBinding::kStart, *this);
}

void UIBehaviour::OnApplicationFocus(bool focused) {
  TDGAProfileManager::Instance()->onCustomEvent(Util::GetTDWithId() + "_UI_" + LuaFile(), 1,
                                                focused ? "Lua UI回到游戏" : "Lua UI退出到后台");
}

void UIBehaviour::OnDestroy() {
  buttons.Clear();
  TableBehaviour::OnDestroy();
}

void Describe(TypeBuilder<UIBehaviour>& type) {
  UIBehaviour::DescribeBinding(
      type.About(
          "A view bound to a script's table, which gets its life cycle, with the click handlers of its buttons."))
      .Method("AddLuaFunc", &UIBehaviour::AddLuaFunc, Defaults(nullptr))
      .Parameters("table", "extra(table, object)")
      .Note(
          "Binds table and calls, at once, its Awake(table, object, this), extra, then its Start(table, object, this).")
      .Method("IsRaycastLocationValid", &UIBehaviour::IsRaycastLocationValid, Defaults(Vector2(0), nullptr))
      .Parameters("screen", "camera")
      .Note("Always true.");
  ClickRegistry::DescribeClicks<UIBehaviour>(type);
}
OSTRADA_REGISTER(UIBehaviour);

}  // namespace ostrada

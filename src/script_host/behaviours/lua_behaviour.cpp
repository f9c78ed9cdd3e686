/*
 * Passes a panel's start-up and click events to the script module that bears its object's name. No
 * function is kept: each event goes through Util::CallMethod with the name as it is at that
 * moment, so renaming the object redirects later events.
 */
#include "script_host/behaviours/lua_behaviour.h"

#include "framework/core/util.h"
#include "platform/describe.h"

namespace ostrada {

void LuaBehaviour::Awake() { Util::CallMethod(Name(), "Awake", Owner()); }
void LuaBehaviour::Start() { Util::CallMethod(Name(), "Start"); }
void LuaBehaviour::OnClick() const { Util::CallMethod(Name(), "OnClick"); }
void LuaBehaviour::OnClickEvent(const Ref<GameObject>& object) const { Util::CallMethod(Name(), "OnClick", object); }

void LuaBehaviour::OnDestroy() {
  // The module is not called here. The click handlers go before ClearMemory, so they no longer
  // hold anything by then.
  buttons.Clear();
  Util::ClearMemory();
  Log::Info("~{} was destroy!", Name());
}

void Describe(TypeBuilder<LuaBehaviour>& type) {
  type.About(
          "A panel whose script is the global module named after its object: Awake(object) and Start() are called there.")
      .Base<View>();
  type.Method("OnClick", &LuaBehaviour::OnClick).Note("Calls the module's OnClick().").SceneOnly();
  type.Method("OnClickEvent", &LuaBehaviour::OnClickEvent)
      .Parameters("object")
      .Note("Calls the module's OnClick(object).")
      .SceneOnly();
  ClickRegistry::DescribeClicks<LuaBehaviour>(type);
}
OSTRADA_REGISTER(LuaBehaviour);

}  // namespace ostrada

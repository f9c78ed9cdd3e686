#pragma once

#include "framework/core/base.h"
#include "platform/ui/events/pointer_events.h"
#include "script_host/behaviours/click_registry.h"
#include "script_host/behaviours/table_binding.h"

namespace ostrada {

/// A view that is bound to a script's table, with that script's click handlers.
class UIBehaviour : public TableBehaviour<View>, public RaycastFilter {
 public:
  UIBehaviour();

  ClickRegistry buttons;

  /// Calls "Awake", then `extra`, then "Start", all at once.
  void AddLuaFunc(const ScriptTable& table, const ScriptFunction& extra = nullptr);

  bool IsRaycastLocationValid(Vector2, const Ref<Camera>&) override { return true; }

  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;
};

}  // namespace ostrada

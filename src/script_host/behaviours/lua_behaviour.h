#pragma once

#include "framework/core/base.h"
#include "script_host/behaviours/click_registry.h"

namespace ostrada {

/// A panel whose script is the global module that has its object's name.
class LuaBehaviour : public View {
 public:
  ClickRegistry buttons;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // For the buttons that a template wires to the module's "OnClick".
  void OnClick() const;
  void OnClickEvent(const Ref<GameObject>& object) const;
};

}  // namespace ostrada

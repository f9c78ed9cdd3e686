#pragma once

#include <string>

#include "framework/core/base.h"
#include "platform/script_reference.h"

namespace ostrada {

/// Opens the panels of the framework's own bundles, under the object tagged "GuiCamera". The panel "Shop" is the asset
/// "ShopPanel" of the bundle "shop", and its script is the global module "ShopPanel".
class PanelManager : public Manager {
 public:
  /// Calls `func` with the new panel. Nothing happens when the panel is open already, or its bundle has no such asset.
  void CreatePanel(const std::string& name, const ScriptFunction& func);
  void ClosePanel(const std::string& name);

 private:
  Transform& Parent();

  Ref<Transform> parent;
};

}  // namespace ostrada

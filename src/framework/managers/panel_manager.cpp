/*
 * Creates and destroys panel objects beneath one parent, which is found by its tag and then
 * cached. No list of open panels is kept: creating and closing both look for the object's name
 * under that parent, so the hierarchy itself says what is open.
 */
#include "framework/managers/panel_manager.h"

#include "framework/managers/resource_manager.h"
#include "platform/describe.h"
#include "script_host/behaviours/lua_behaviour.h"

namespace ostrada {
namespace {

std::string ObjectName(const std::string& panel) { return panel + "Panel"; }

}  // namespace

// The search by tag runs only while the cached reference is empty. A failed search caches nothing,
// so the next call searches again.
Transform& PanelManager::Parent() {
  if (parent) return *parent;
  const Ref<GameObject> camera = GameObject::FindWithTag("GuiCamera");
  if (!camera) throw Error("panels need an active object tagged \"GuiCamera\"");
  parent = camera->Node();
  return *parent;
}

void PanelManager::CreatePanel(const std::string& name, const ScriptFunction& func) {
  if (Parent().Find(ObjectName(name))) return;
  // LoadAsset lower-cases only the bundle's name: "Shop" reads the asset "ShopPanel" from the
  // bundle "shop".
  const Ref<GameObject> asset = GetResManager()->LoadAsset<GameObject>(name, ObjectName(name));
  if (!asset) return;

  const Ref<GameObject> panel = Instantiate(*asset, Parent());
  // The next CreatePanel and ClosePanel find the panel by exactly this name.
  panel->SetName(ObjectName(name));
  panel->SetLayer(Layers::kDefault);
  panel->Node().SetLocalScale(Vector3(1));
  panel->Node().SetLocalPosition(Vector3(0));
  panel->AddComponent<LuaBehaviour>();
  func(panel);
  Log::Warning("CreatePanel::>> {} {}", Log::Outside(name), Log::Outside(asset->ToString()));
}

void PanelManager::ClosePanel(const std::string& name) {
  if (const Ref<Transform> panel = Parent().Find(ObjectName(name))) Destroy(panel->Owner());
}

void Describe(TypeBuilder<PanelManager>& type) {
  type.About("Opens and closes the panels of the framework's own bundles, each run by the global module of its name.")
      .Base<Manager>()
      .Method("CreatePanel", &PanelManager::CreatePanel)
      .Parameters("name", "func(panel)")
      .Note(
          "Copies asset name..\"Panel\" of bundle name under the object tagged \"GuiCamera\" (raises without one), then calls func; nothing when open or missing.")
      .Method("ClosePanel", &PanelManager::ClosePanel)
      .Parameters("name")
      .Note("Destroys the panel name..\"Panel\" at the end of the frame; nothing when it is not open.");
}
OSTRADA_REGISTER(PanelManager);

}  // namespace ostrada

/*
 * Holds the one application-wide reference to the world root, which each root overwrites with
 * itself as it awakes, so that a later one replaces an earlier one and callers read it through
 * Instance, prepared for null.
 */
#include "streaming/game_root.h"

#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

Ref<GameRoot> GameRoot::Instance() { return Singleton<Ref<GameRoot>>(); }

void GameRoot::SetInstance(Ref<GameRoot> root) { Singleton<Ref<GameRoot>>() = std::move(root); }

void GameRoot::Awake() {
  SetInstance(this);
  // Also discards a value that was set on the component before it awoke.
  IsStart = false;
}

// SetRootParent has two overloads, so Pick names the parameter type wanted; a plain member pointer
// would be ambiguous. Offset has no setter here, so scripts can read the shift but not change it.
void Describe(TypeBuilder<GameRoot>& type) {
  type.About("The world root: the scene object under which objects made at run time are placed.")
      .Base<Behaviour>()
      .StaticProperty("Instance", &GameRoot::Instance, &GameRoot::SetInstance)
      .Note("The one created last; nil when there is none or it was destroyed.")
      .ReadOnly("Offset", &GameRoot::Offset)
      .Note("How far the world is shifted: always (0, 0, 0), since nothing shifts it.")
      .Field("Target", &GameRoot::Target)
      .Note("Kept for the scripts: nothing here uses it.")
      .Property("IsStart", &GameRoot::IsStart)
      .Note("Kept for the scripts; false when the component is created.")
      .Method("SetRootParent", Pick<Transform&>(&GameRoot::SetRootParent))
      .Parameters("node")
      .Note("Makes the node a child of the root, keeping its place in the world.")
      .Method("SetRootParent", Pick<GameObject&>(&GameRoot::SetRootParent))
      .Parameters("object")
      .Method("Conver2World", &GameRoot::Conver2World)
      .Parameters("worldPosition")
      .Note("Adds Offset.")
      .Method("Conver2Local", &GameRoot::Conver2Local)
      .Parameters("worldPosition")
      .Note("Subtracts Offset.");
}
OSTRADA_REGISTER(GameRoot);

}  // namespace ostrada

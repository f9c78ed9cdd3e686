#include "streaming/game_root.h"

#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

Ref<GameRoot> GameRoot::Instance() { return Singleton<Ref<GameRoot>>(); }

void GameRoot::SetInstance(Ref<GameRoot> root) { Singleton<Ref<GameRoot>>() = std::move(root); }

void GameRoot::Awake() {
  SetInstance(this);
  IsStart = false;
}

void Describe(TypeBuilder<GameRoot>& type) {
  type.Base<Behaviour>()
      .StaticProperty("Instance", &GameRoot::Instance, &GameRoot::SetInstance)
      .ReadOnly("Offset", &GameRoot::Offset)
      .Field("Target", &GameRoot::Target)
      .Property("IsStart", &GameRoot::IsStart)
      .Method("SetRootParent", Pick<Transform&>(&GameRoot::SetRootParent))
      .Method("SetRootParent", Pick<GameObject&>(&GameRoot::SetRootParent))
      .Method("Conver2World", &GameRoot::Conver2World)
      .Method("Conver2Local", &GameRoot::Conver2Local);
}
OSTRADA_REGISTER(GameRoot);

}  // namespace ostrada

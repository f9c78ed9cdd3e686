#include "script_host/behaviours/game_behaviour.h"

#include "platform/describe.h"

namespace ostrada {
namespace {

// In the order of `TableBinding::Role`.
// clang-format off
constexpr TableBinding::FuncName kGameFuncName{
    "Awake", "GameOnEnable", "Start", "GameOnDisable", "OnGameDestroy", "OnExit",
    "", "", "",
    "OnCollisionEnter", "OnCollisionStay", "OnCollisionExit",
    "OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
constexpr TableBinding::FuncName kUpdateFuncName{
    "Awake", "GameOnEnable", "Start", "GameOnDisable", "OnDestroy", "OnExit",
    "GameUpdate", "GameLateUpdate", "GameFixedUpdate"};
// clang-format on

}  // namespace

GameBehaviour::GameBehaviour() : TableBehaviour(kGameFuncName) {}

GameUpdateBehaviour::GameUpdateBehaviour() : TableBehaviour(kUpdateFuncName) {}

void Describe(TypeBuilder<GameBehaviour>& type) {
  GameBehaviour::DescribeBinding(type).Method("AddLuaFunc", &GameBehaviour::AddLuaFunc);
}
OSTRADA_REGISTER(GameBehaviour);

void Describe(TypeBuilder<CollisionBehaviour>& type) { type.Base<GameBehaviour>(); }
OSTRADA_REGISTER(CollisionBehaviour);

void Describe(TypeBuilder<TriggerBehaviour>& type) { type.Base<GameBehaviour>(); }
OSTRADA_REGISTER(TriggerBehaviour);

void Describe(TypeBuilder<PhysicBehaviour>& type) { type.Base<GameBehaviour>(); }
OSTRADA_REGISTER(PhysicBehaviour);

void Describe(TypeBuilder<GameUpdateBehaviour>& type) {
  GameUpdateBehaviour::DescribeBinding(type).Method("AddLuaFunc", &GameUpdateBehaviour::AddLuaFunc);
}
OSTRADA_REGISTER(GameUpdateBehaviour);

}  // namespace ostrada

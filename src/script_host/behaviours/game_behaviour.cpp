/*
 * Chooses which functions of a script's table answer each life cycle, update and physics event,
 * and describes the forwarding components to scripts. A component passes its list of names to
 * TableBehaviour when it is constructed; its overrides then call the binding by role, and the
 * role's place in the list gives the function's name.
 */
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
// Place decides the role, so the update names must stay in the order update, late, fixed. The
// physics names are left out because GameUpdateBehaviour forwards no such events.
constexpr TableBinding::FuncName kUpdateFuncName{
    "Awake", "GameOnEnable", "Start", "GameOnDisable", "OnDestroy", "OnExit",
    "GameUpdate", "GameLateUpdate", "GameFixedUpdate"};
// clang-format on

/// Both bind a table alike.
constexpr std::string_view kAddLuaFuncNote =
    "Takes the table's functions now, sets table.this and calls its Awake(table, object, this); nil unbinds, logging \"null == luaTable\".";

}  // namespace

// The collision and trigger variants have no constructor of their own, so they share these names.
GameBehaviour::GameBehaviour() : TableBehaviour(kGameFuncName) {}

GameUpdateBehaviour::GameUpdateBehaviour() : TableBehaviour(kUpdateFuncName) {}

void Describe(TypeBuilder<GameBehaviour>& type) {
  GameBehaviour::DescribeBinding(
      type.About("Forwards its object's life cycle to a script's table, at no cost per frame."))
      .Method("AddLuaFunc", &GameBehaviour::AddLuaFunc)
      .Parameters("table")
      .Note(kAddLuaFuncNote);
}
OSTRADA_REGISTER(GameBehaviour);

void Describe(TypeBuilder<CollisionBehaviour>& type) {
  // Naming GameBehaviour as the base is enough for AddLuaFunc, which is not described again here.
  type.About("A GameBehaviour that also hands its object's collisions to the table: OnCollisionEnter, Stay and Exit.")
      .Base<GameBehaviour>();
}
OSTRADA_REGISTER(CollisionBehaviour);

void Describe(TypeBuilder<TriggerBehaviour>& type) {
  type.About("A GameBehaviour that also hands its object's trigger events to the table: OnTriggerEnter, Stay and Exit.")
      .Base<GameBehaviour>();
}
OSTRADA_REGISTER(TriggerBehaviour);

void Describe(TypeBuilder<PhysicBehaviour>& type) {
  type.About("A GameBehaviour that also hands its object's collisions and trigger events to the table.")
      .Base<GameBehaviour>();
}
OSTRADA_REGISTER(PhysicBehaviour);

// Describes the binding and AddLuaFunc itself, since this class derives from TableBehaviour and
// not from GameBehaviour.
void Describe(TypeBuilder<GameUpdateBehaviour>& type) {
  GameUpdateBehaviour::DescribeBinding(
      type.About("Forwards its object's life cycle and every frame's updates to a script's table."))
      .Method("AddLuaFunc", &GameUpdateBehaviour::AddLuaFunc)
      .Parameters("table")
      .Note(kAddLuaFuncNote);
}
OSTRADA_REGISTER(GameUpdateBehaviour);

}  // namespace ostrada

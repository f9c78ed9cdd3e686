/*
 * Drives a behaviour's life cycle and the routines it hosts. Synchronize works out from the life
 * stage, the enabled flag and the owner's active state whether the behaviour should run, and calls
 * Awake, OnEnable or OnDisable for what has changed. SetEnabled ends in it, as does
 * GameObject::AddComponent. Routines go to the current world's scheduler with the behaviour as
 * their host.
 */
#include "platform/describe.h"
#include "platform/scene.h"
#include "platform/scene/world.h"

namespace ostrada {

// The base's name serves only while there is no owner, that is, until GameObject::Attach sets one.
const std::string& Component::Name() const { return owner_ ? owner_->Name() : Object::Name(); }

// Renames the object, and so all its components. Unlike Name, it needs an owner.
void Component::SetName(std::string name) { owner_->SetName(std::move(name)); }

void Behaviour::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Synchronize();
}

void Behaviour::Synchronize() {
  if (life_ == Life::Waiting && Owner().ActiveInHierarchy()) {
    // Leaving Waiting before the call keeps a nested Synchronize from running Awake twice. Until
    // the stage is Created, a SetEnabled inside Awake only stores the flag.
    life_ = Life::Waking;
    Guard([this] { Awake(); });
    // Awake may have moved the stage on, for instance to Ending, which must not be overwritten.
    if (life_ == Life::Waking) life_ = Life::Created;
  }

  // Read after Awake, which may have changed the flag or the object.
  const bool should_run = life_ == Life::Created && enabled_ && Owner().ActiveInHierarchy();
  // Comes before the early return, since a disabled behaviour can host routines too and its
  // running_ does not change here.
  if (!Owner().ActiveInHierarchy()) Scheduler::StopHosted(*this, false);
  // Stored before the callbacks, so a SetEnabled(false) inside OnEnable finds true here and runs
  // OnDisable at once.
  if (std::exchange(running_, should_run) == should_run) return;
  if (should_run) {
    // Enlisted before OnEnable: were it the other way round, a behaviour that disables itself
    // there would be enlisted after its Delist.
    World::Current().Enlist(*this);
    Guard([this] { OnEnable(); });
  } else {
    World::Current().Delist(*this);
    Guard([this] { OnDisable(); });
  }
}

// The enabled flag plays no part: a disabled behaviour on an active object can start routines.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (life_ == Life::Ending) return {};
  if (!Owner().ActiveInHierarchy()) throw Error("a routine cannot start on {}, which is inactive", Name());
  return World::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() { Scheduler::StopHosted(*this, false); }

// Unlike StartRoutine, this accepts an inactive object; a template gets an empty handle instead of
// an error.
RoutineHandle Behaviour::CallRepeating(double delay, double interval, std::function<void()> call) {
  if (life_ == Life::Ending || Owner().IsTemplate()) return {};
  return World::Current().Routines().Repeat(*this, delay, interval, std::move(call));
}

void Describe(TypeBuilder<Component>& type) {
  type.About(
          "The base of what a scene object holds: each component reaches its object, its node and its object's other components.")
      .Base<Object>()
      .ReadOnly("gameObject", &Component::Owner)
      .ReadOnly("transform", &Component::Node)
      .ReadOnly("tag", [](const Component& self) { return self.Owner().Tag(); })
      .Method("GetComponent", [](const Component& self, const TypeInfo& of) { return self.Owner().GetComponent(of); })
      .Parameters("componentType")
      .Method(
          "GetComponentInChildren",
          [](const Component& self, const TypeInfo& of, bool inactive) {
            return self.Owner().GetComponentInChildren(of, inactive);
          },
          Defaults(false))
      .Parameters("componentType", "includeInactive")
      .Method(
          "GetComponentsInChildren",
          [](const Component& self, const TypeInfo& of, bool inactive) {
            return self.Owner().GetComponentsInChildren(of, inactive);
          },
          Defaults(false))
      .Parameters("componentType", "includeInactive")
      .Method("GetComponentInParent",
              [](const Component& self, const TypeInfo& of) { return self.Owner().GetComponentInParent(of); })
      .Parameters("componentType");
}
OSTRADA_REGISTER_ENGINE(Component);

void Describe(TypeBuilder<Behaviour>& type) {
  type.About(
          "A component with a life cycle: the frame calls it while it is enabled on an active object, and it hosts routines.")
      .Base<Component>()
      .Field("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled)
      .Note("Disabling stops its frame calls but not its routines.")
      .ReadOnly("isActiveAndEnabled", &Behaviour::IsActiveAndEnabled)
      .Method("StartRoutine", &Behaviour::StartRoutine)
      .Parameters("routine")
      .Note(
          "Takes a native routine; a script function runs with Engine.StartRoutine. Raises \"a routine cannot start on …, which is inactive\" on an inactive object.")
      .Method("StopAllRoutines", &Behaviour::StopAllRoutines)
      .Note("Those that this behaviour hosts.");
}
OSTRADA_REGISTER_ENGINE(Behaviour);

}  // namespace ostrada

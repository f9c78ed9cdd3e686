/*
 * Compares the touches of this step with those of the last and tells listeners what began, went on
 * or ended. Report keeps the old contacts, has Gather build the new ones, and looks each contact
 * up in the other list by binary search, which works because Gather leaves its list sorted by key.
 * Announce then tells both sides of a contact, each from its own point of view.
 */
#include "platform/physics/simulation/contact_tracker.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ostrada::physics {
namespace {

// The cast is unchecked, so a fixture that takes part in touches must be owned by a Collider.
Collider& ColliderOf(const Fixture* fixture) { return static_cast<Collider&>(fixture->owner); }

// The trigger flag is part of the key, so a pair that turns from solid to trigger gets an exit and
// an enter, not a stay.
auto KeyOf(const Touch& touch) {
  return std::tuple(ColliderOf(touch.first).Serial(), ColliderOf(touch.second).Serial(),
                    touch.first->is_trigger || touch.second->is_trigger);
}

// Swapping the sides reverses the normal and the relative velocity. The impulse is a size along
// the normal and keeps its sign.
void PutOlderFirst(Touch& touch) {
  if (ColliderOf(touch.first).Serial() < ColliderOf(touch.second).Serial()) return;
  touch = {touch.second, touch.first, touch.point, -touch.normal, -touch.relative_velocity, touch.impulse};
}

}  // namespace

void ContactTracker::Report(Simulation& simulation) {
  previous_.swap(current_);
  Gather(simulation);
  const auto is_in = [](const std::vector<Contact>& contacts, const Contact& contact) {
    return std::ranges::binary_search(contacts, contact.key, {}, &Contact::key);
  };
  for (const Contact& contact : previous_) {
    if (!is_in(current_, contact)) Announce(contact, Stage::Exit);
  }
  for (const Contact& contact : current_) Announce(contact, is_in(previous_, contact) ? Stage::Stay : Stage::Enter);
}

/// Makes one contact of each pair's touches, before any listener can change the simulation.
void ContactTracker::Gather(Simulation& simulation) {
  touches_.clear();
  simulation.CollectTouches(touches_);
  std::ranges::for_each(touches_, PutOlderFirst);
  // Within a pair the strongest touch comes first, and the contact takes its point and normal from
  // that one.
  std::ranges::sort(touches_, {}, [](const Touch& touch) { return std::pair(KeyOf(touch), -touch.impulse); });

  current_.clear();
  for (const Touch& touch : touches_) {
    if (current_.empty() || current_.back().key != KeyOf(touch)) {
      current_.push_back({KeyOf(touch),
                          ColliderOf(touch.first),
                          {ColliderOf(touch.second), touch.point, touch.normal, touch.relative_velocity}});
    }
    // Touches with impulses 3 and 1 along one normal add up to an impulse of 4.
    current_.back().collision.impulse += touch.normal * touch.impulse;
  }
}

void ContactTracker::Announce(const Contact& contact, Stage stage) {
  const Collision& met = contact.collision;
  const bool is_trigger = std::get<bool>(contact.key);
  Announce(contact.first, met, is_trigger, stage);
  Announce(met.collider, {contact.first, met.point, -met.normal, -met.relativeVelocity, -met.impulse}, is_trigger,
           stage);
}

void ContactTracker::Announce(const Ref<Collider>& to, const Collision& collision, bool is_trigger, Stage stage) {
  // Either collider may be gone by now, for instance through an earlier listener.
  if (!to || !collision.collider) return;
  constexpr void (CollisionListener::*kCollisionCalls[])(const Collision&) = {
      &CollisionListener::OnCollisionEnter, &CollisionListener::OnCollisionStay, &CollisionListener::OnCollisionExit};
  constexpr void (TriggerListener::*kTriggerCalls[])(Collider&) = {
      &TriggerListener::OnTriggerEnter, &TriggerListener::OnTriggerStay, &TriggerListener::OnTriggerExit};

  // The stage is the index into both tables, so their order must match the enum's.
  const auto call = static_cast<std::size_t>(stage);
  const auto notify = [&](const GameObject& object) {
    if (is_trigger) {
      object.Notify<TriggerListener>([&](auto& listener) { (listener.*kTriggerCalls[call])(*collision.collider); });
    } else {
      object.Notify<CollisionListener>([&](auto& listener) { (listener.*kCollisionCalls[call])(collision); });
    }
  };
  const Ref<Rigidbody> body = to->AttachedRigidbody();
  notify(to->Owner());
  // A body on the collider's own node has already been told.
  if (body && &body->Owner() != &to->Owner()) notify(body->Owner());
}

}  // namespace ostrada::physics

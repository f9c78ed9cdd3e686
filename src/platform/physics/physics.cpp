/*
 * Answers ray queries and describes the ray and contact types to scripts. A ray is checked and
 * normalized, the scene catches up with moved nodes, and the simulation's nearest hit is then
 * translated from a fixture back to its collider.
 */
#include "platform/physics.h"

#include "platform/describe.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/simulation/physics_scene.h"

namespace ostrada {
namespace {

/// A vehicle's colliders may sit on any of its nodes; what a script wants to know is the vehicle that it met.
GameObject& ObjectMet(const Collision& collision) {
  // `AttachedRigidbody` passes over bodies that are not in the simulation, so a collider below a
  // disabled body counts as its own object unless a body further up carries it.
  const Ref<Rigidbody> body = collision.collider->AttachedRigidbody();
  return body ? body->Owner() : collision.collider->Owner();
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float distance, int layer_mask) {
  // At length 1, the distances along the ray are world units: directions (0, 0, 1) and (0, 0, 10)
  // give the same hit.
  const Ray ray{origin, Normalized(direction)};
  // Written as `!(distance > 0)` so that a NaN distance is turned down as well, while the endless
  // default passes.
  if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || ray.direction == Vector3(0) || !(distance > 0)) {
    return std::nullopt;
  }
  physics::PhysicsScene& scene = physics::PhysicsScene::Get();
  // Has to come before the cast: moved, new or rebuilt colliders are only noted until now, and the
  // ray would meet them where they were, or not at all.
  scene.CatchUp();
  // The cast keeps the bits, so `kAllLayers`, which is -1, becomes a mask with all 32 bits set.
  const auto hit = scene.simulation.Raycast(ray, distance, {.layers = static_cast<std::uint32_t>(layer_mask)});
  if (!hit) return std::nullopt;
  // The cast relies on `Collider::Enter`, which names the collider itself as its fixture's owner.
  return RaycastHit{static_cast<Collider&>(hit->fixture->owner), ray.GetPoint(hit->distance), hit->normal,
                    hit->distance};
}

void Describe(TypeBuilder<Physics>& type) {
  type.About("Casts rays against the colliders as the nodes stand now.")
      .StaticMethod("Raycast", &Physics::Raycast, Defaults(Physics::kEndless, Physics::kAllLayers))
      .Parameters("origin", "direction", "distance", "layerMask")
      .Note(
          "The nearest hit, triggers included. A collider that the ray starts in or on is not hit, nor a mesh's back; direction may have any length.");
}
OSTRADA_REGISTER_ENGINE(Physics);

void Describe(TypeBuilder<RaycastHit>& type) {
  type.About("Where a ray met a collider.")
      .ReadOnly("collider", &RaycastHit::collider)
      .ReadOnly("transform", [](const RaycastHit& hit) { return &hit.collider->Node(); })
      .Note("The collider's node.")
      .ReadOnly("point", &RaycastHit::point)
      .Note("In the world.")
      .ReadOnly("normal", &RaycastHit::normal)
      .ReadOnly("distance", &RaycastHit::distance)
      .Note("From the ray's origin, in world units.");
}
OSTRADA_REGISTER_ENGINE(RaycastHit);

// `gameObject` and `transform` are worked out from the collider through `ObjectMet` and are not
// stored in the contact, so they follow the body that carries the collider when they are read.
void Describe(TypeBuilder<Collision>& type) {
  type.About("A contact between two colliders, as one side meets it after a physics step.")
      .ReadOnly("collider", &Collision::collider)
      .Note("The other side's.")
      .ReadOnly("gameObject", [](const Collision& collision) { return &ObjectMet(collision); })
      .Note("The other side's rigid body's object, or its collider's where it has no body.")
      .ReadOnly("transform", [](const Collision& collision) { return &ObjectMet(collision).Node(); })
      .Note("The node of gameObject.")
      .ReadOnly("point", &Collision::point)
      .Note("Where the two press hardest, in the world.")
      .ReadOnly("normal", &Collision::normal)
      .Note("Of length 1, pointing away from the other side.")
      .ReadOnly("relativeVelocity", &Collision::relativeVelocity)
      .Note("The other side's velocity less this one's, in units a second, before the contact changed them.")
      .ReadOnly("impulse", &Collision::impulse)
      .Note("What the other side did to this one in the step, in kilograms times units a second.");
}
OSTRADA_REGISTER_ENGINE(Collision);

}  // namespace ostrada

#include "platform/physics.h"

#include "platform/describe.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/simulation/physics_scene.h"

namespace ostrada {
namespace {

/// A vehicle's colliders may sit on any of its nodes; what a script wants to know is the vehicle that it met.
GameObject& ObjectMet(const Collision& collision) {
  const Ref<Rigidbody> body = collision.collider->AttachedRigidbody();
  return body ? body->Owner() : collision.collider->Owner();
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float distance, int layer_mask) {
  const Ray ray{origin, Normalized(direction)};
  if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || ray.direction == Vector3(0) || !(distance > 0)) {
    return std::nullopt;
  }
  physics::PhysicsScene& scene = physics::PhysicsScene::Get();
  scene.CatchUp();
  const auto hit = scene.simulation.Raycast(ray, distance, {.layers = static_cast<std::uint32_t>(layer_mask)});
  if (!hit) return std::nullopt;
  return RaycastHit{static_cast<Collider&>(hit->fixture->owner), ray.GetPoint(hit->distance), hit->normal,
                    hit->distance};
}

void Describe(TypeBuilder<Physics>& type) {
  type.StaticMethod("Raycast", &Physics::Raycast, Defaults(Physics::kEndless, Physics::kAllLayers));
}
OSTRADA_REGISTER_ENGINE(Physics);

void Describe(TypeBuilder<RaycastHit>& type) {
  type.ReadOnly("collider", &RaycastHit::collider)
      .ReadOnly("transform", [](const RaycastHit& hit) { return &hit.collider->Node(); })
      .ReadOnly("point", &RaycastHit::point)
      .ReadOnly("normal", &RaycastHit::normal)
      .ReadOnly("distance", &RaycastHit::distance);
}
OSTRADA_REGISTER_ENGINE(RaycastHit);

void Describe(TypeBuilder<Collision>& type) {
  type.ReadOnly("collider", &Collision::collider)
      .ReadOnly("gameObject", [](const Collision& collision) { return &ObjectMet(collision); })
      .ReadOnly("transform", [](const Collision& collision) { return &ObjectMet(collision).Node(); })
      .ReadOnly("point", &Collision::point)
      .ReadOnly("normal", &Collision::normal)
      .ReadOnly("relativeVelocity", &Collision::relativeVelocity)
      .ReadOnly("impulse", &Collision::impulse);
}
OSTRADA_REGISTER_ENGINE(Collision);

}  // namespace ostrada

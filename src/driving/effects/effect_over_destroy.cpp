/*
 * Removes a finished effect by asking its particle system in each frame whether it still lives.
 */
#include "driving/effects/effect_over_destroy.h"

#include "platform/describe.h"
#include "platform/render/particle_system.h"

namespace ostrada {

void EffectOverDestroy::Awake() { particle = Owner().RequireComponent<ParticleSystem>(); }

void EffectOverDestroy::Update() {
  // If the particle system itself is gone, the object stays.
  if (particle && !particle->IsAlive()) Destroy(Owner());
}

void Describe(TypeBuilder<EffectOverDestroy>& type) {
  type.About("Destroys its object once the particle system beside it, and every one below it, has died.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(EffectOverDestroy);

}  // namespace ostrada

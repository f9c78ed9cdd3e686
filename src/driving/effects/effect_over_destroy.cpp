#include "driving/effects/effect_over_destroy.h"

#include "platform/describe.h"
#include "platform/render/particle_system.h"

namespace ostrada {

void EffectOverDestroy::Awake() { particle = Owner().RequireComponent<ParticleSystem>(); }

void EffectOverDestroy::Update() {
  if (particle && !particle->IsAlive()) Destroy(Owner());
}

void Describe(TypeBuilder<EffectOverDestroy>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(EffectOverDestroy);

}  // namespace ostrada

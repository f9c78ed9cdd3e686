#pragma once

#include "platform/scene.h"

namespace ostrada {

class ParticleSystem;

/// Destroys its object once the particle system beside it, and every one below it, has died.
class EffectOverDestroy : public Behaviour {
 public:
  void Awake() override;
  void Update() override;

 private:
  Ref<ParticleSystem> particle;
};

}  // namespace ostrada

#pragma once

#include "platform/scene.h"

namespace ostrada {

class Material;

enum class AblationState {
  None,
  ForwardWork,  ///< Appearing: the threshold falls from 1 to 0.
  BackWork,     ///< Dissolving: it rises from 0 to 1.
  Finish,
};

/// Dissolves its object in or out through the "_Threshold" of its renderer's shared material, and with it every other
/// object that uses that material.
class BurningAblation : public Behaviour {
 public:
  float _Threshold = 1;
  float Speed = 1;  ///< Of the threshold, for each second.

  void Awake() override;
  void Update() override;

  AblationState State() const { return m_state; }
  void SetState(AblationState state);

 private:
  Ref<Material> mat;
  AblationState m_state = AblationState::None;
};

}  // namespace ostrada

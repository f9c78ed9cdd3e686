#include "driving/effects/burning_ablation.h"

#include "platform/describe.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/time.h"

namespace ostrada {

void BurningAblation::Awake() { mat = Owner().RequireComponent<Renderer>()->SharedMaterial(); }

void BurningAblation::Update() {
  if (m_state == AblationState::Finish) return;
  if (m_state == AblationState::BackWork) {
    _Threshold += Time::Delta() * Speed;
    if (_Threshold >= 1) m_state = AblationState::Finish;
  } else if (m_state == AblationState::ForwardWork) {
    _Threshold -= Time::Delta() * Speed;
    if (_Threshold <= 0) m_state = AblationState::Finish;
  }
  static const PropertyId kThreshold("_Threshold");
  if (mat && mat->HasProperty(kThreshold)) mat->SetFloat(kThreshold, _Threshold);
}

void BurningAblation::SetState(AblationState state) {
  if (state == AblationState::ForwardWork) _Threshold = 1;
  if (state == AblationState::BackWork) _Threshold = 0;
  m_state = state;
}

void Describe(TypeBuilder<AblationState>& type) {
  using enum AblationState;
  type.Constant("None", None)
      .Constant("ForwardWork", ForwardWork)
      .Constant("BackWork", BackWork)
      .Constant("Finish", Finish);
}
OSTRADA_REGISTER(AblationState);

void Describe(TypeBuilder<BurningAblation>& type) {
  type.Base<Behaviour>()
      .Field("_Threshold", &BurningAblation::_Threshold)
      .Field("Speed", &BurningAblation::Speed)
      .Property("State", &BurningAblation::State, &BurningAblation::SetState);
}
OSTRADA_REGISTER(BurningAblation);

}  // namespace ostrada

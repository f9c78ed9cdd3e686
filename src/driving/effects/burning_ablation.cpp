/*
 * Plays a dissolve by moving one number between 0 and 1 and handing it to a material. SetState
 * picks the direction and the starting end, Update moves the number by the frame's time, and on
 * reaching the other end the state turns to Finish, after which the material is left alone.
 */
#include "driving/effects/burning_ablation.h"

#include "platform/describe.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/time.h"

namespace ostrada {

void BurningAblation::Awake() { mat = Owner().RequireComponent<Renderer>()->SharedMaterial(); }

void BurningAblation::Update() {
  // While the state is None the threshold does not move but is still written below, so a change to
  // the field shows at once.
  if (m_state == AblationState::Finish) return;
  if (m_state == AblationState::BackWork) {
    _Threshold += Time::Delta() * Speed;
    // The value is not cut off at the end: 0.99 and a step of 0.02 give 1.01. It is still written
    // below in this same call, since Finish only stops the next one.
    if (_Threshold >= 1) m_state = AblationState::Finish;
  } else if (m_state == AblationState::ForwardWork) {
    _Threshold -= Time::Delta() * Speed;
    if (_Threshold <= 0) m_state = AblationState::Finish;
  }
  static const PropertyId kThreshold("_Threshold");
  if (mat && mat->HasProperty(kThreshold)) mat->SetFloat(kThreshold, _Threshold);
}

// Starting a direction always begins at its full end, even in the middle of the other one. None
// and Finish leave the threshold where it is.
void BurningAblation::SetState(AblationState state) {
  if (state == AblationState::ForwardWork) _Threshold = 1;
  if (state == AblationState::BackWork) _Threshold = 0;
  m_state = state;
}

void Describe(TypeBuilder<AblationState>& type) {
  using enum AblationState;
  type.About("Where a BurningAblation's dissolve stands.")
      .Constant("None", None)
      .Constant("ForwardWork", ForwardWork)
      .Note("Appearing: the threshold falls from 1 to 0.")
      .Constant("BackWork", BackWork)
      .Note("Dissolving: the threshold rises from 0 to 1.")
      .Constant("Finish", Finish);
}
OSTRADA_REGISTER(AblationState);

void Describe(TypeBuilder<BurningAblation>& type) {
  type.About(
          "Dissolves its object in or out through the \"_Threshold\" of its renderer's shared material, and every object that shares it; it needs a Renderer.")
      .Base<Behaviour>()
      .Field("_Threshold", &BurningAblation::_Threshold)
      .Note("From 0, all there, to 1, all gone.")
      .Field("Speed", &BurningAblation::Speed)
      .Note("How much the threshold changes in a second.")
      .Property("State", &BurningAblation::State, &BurningAblation::SetState)
      .Note("Setting ForwardWork puts the threshold at 1, and BackWork at 0; either then runs to Finish.");
}
OSTRADA_REGISTER(BurningAblation);

}  // namespace ostrada

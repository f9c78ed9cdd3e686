/*
 * Makes AudioSourceTest known to the scripts, with its curve as a field and Evaluate as a method.
 * The curve is optional, and Evaluate gives 1 once it has been emptied.
 */
#include "framework/managers/audio_source_test.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<AudioSourceTest>& type) {
  type.About("A curve over a vehicle's speed, by which scripts shape its sound.")
      .Base<Behaviour>()
      .Field("m_animationCurve", &AudioSourceTest::m_animationCurve)
      .Note("Constant 1 from 0 to 120 unless a scene sets another.")
      .Method("Evaluate", &AudioSourceTest::Evaluate)
      .Parameters("speed")
      .Note("The curve's value at speed; 1 without a curve.");
}
OSTRADA_REGISTER(AudioSourceTest);

}  // namespace ostrada

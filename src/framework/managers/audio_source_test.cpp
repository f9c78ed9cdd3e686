#include "framework/managers/audio_source_test.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<AudioSourceTest>& type) {
  type.Base<Behaviour>()
      .Field("m_animationCurve", &AudioSourceTest::m_animationCurve)
      .Method("Evaluate", &AudioSourceTest::Evaluate);
}
OSTRADA_REGISTER(AudioSourceTest);

}  // namespace ostrada

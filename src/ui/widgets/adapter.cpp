#include "ui/widgets/adapter.h"

#include "platform/describe.h"
#include "platform/screen.h"

namespace ostrada {
namespace {

/// Just below 16:9, so that a screen of exactly that shape counts as wide.
constexpr float kWideAspect = 1.7777f;

}  // namespace

void Adapter::Start() { m_scaler->matchWidthOrHeight = Screen::Size().x / Screen::Size().y < kWideAspect ? 0 : 1; }

void Describe(TypeBuilder<Adapter>& type) {
  type.About(
          "Beside a canvas scaler: in its first frame it matches the width on a screen narrower than 16:9, else the height.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(Adapter);

}  // namespace ostrada

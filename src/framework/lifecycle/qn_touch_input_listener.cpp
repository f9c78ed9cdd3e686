/*
 * Logs touches from two sources: Update polls the first finger, while the pointer events report
 * presses on this object itself. One press can therefore show up in the log twice, under different
 * labels.
 */
#include "framework/lifecycle/qn_touch_input_listener.h"

#include "platform/describe.h"
#include "platform/input.h"
#include "services/qn_log.h"

namespace ostrada {
namespace {

void LogAt(std::string_view what, Vector2 position) {
  QNLog::log("{} at position: {}", what, Value::Of(position).ToString());
}

}  // namespace

void QNTouchInputListener::Update() {
  // Without a touch there is no entry 0 to read.
  if (Input::TouchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  // Other phases, such as a finger that moves, log nothing, so a drag gives one line at its start
  // and one at its end.
  if (touch.phase == TouchPhase::Began) LogAt("TouchPhase.Began", touch.position);
  if (touch.phase == TouchPhase::Ended) LogAt("TouchPhase.Ended", touch.position);
}

void QNTouchInputListener::OnPointerDown(const PointerEventData& event) { LogAt("Touch Down", event.position); }
void QNTouchInputListener::OnPointerUp(const PointerEventData& event) { LogAt("Touch Up", event.position); }

void Describe(TypeBuilder<QNTouchInputListener>& type) {
  type.About("Logs where the first finger comes down and lifts; the game manager adds it on a child object.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(QNTouchInputListener);

}  // namespace ostrada

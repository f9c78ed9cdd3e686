/*
 * Splits a change of value between two images: `bar` shows the value and `bar_add` the difference.
 * SetValue stores both ends and lays the images out for the start; Update then moves just one of
 * them, chosen by comparing the two ends again. After a gain `bar` still stands at the old end,
 * and the two images together reach the new one.
 */
#include "ui/widgets/process_bar.h"

#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {

void ProcessBar::SetValue(float from, float to) {
  old_value = from;
  new_value = to;
  animation_time = 0;
  bar->color = kWhite;
  bar->SetFillAmount(from);
  bar_add->color = from <= to ? append_color : reduce_color;
  bar_add->SetFillAmount(from >= to ? sub_value() : 0);

  // Going from 0.8 to 0.5, the difference of 0.3 begins at half of `bar`'s width, where the
  // remaining value ends.
  Vector3 position = bar_add->Node().LocalPosition();
  position.x = std::min(from, to) * bar->Rectangle().SizeDelta().x + bar->Node().LocalPosition().x;
  bar_add->Node().SetLocalPosition(position);
}

void ProcessBar::Update() {
  if (!bar || !bar_add) return;
  animation_time += Time::Delta() * Speed;
  if (old_value >= new_value) {
    bar->SetFillAmount(Lerp(old_value, new_value, animation_time));
  } else {
    bar_add->SetFillAmount(Clamp01(animation_time) * sub_value());
  }
}

void Describe(TypeBuilder<ProcessBar>& type) {
  type.About(
          "A bar that shows a change of value: what is gained grows from the old end, and what is lost stays behind in another colour.")
      .Base<Behaviour>()
      .Field("background", &ProcessBar::background)
      .Field("bar", &ProcessBar::bar)
      .Field("bar_add", &ProcessBar::bar_add)
      .Note("The part gained or lost, drawn in append_color or reduce_color.")
      .Field("append_color", &ProcessBar::append_color)
      .Field("reduce_color", &ProcessBar::reduce_color)
      .Field("old_value", &ProcessBar::old_value)
      .Field("new_value", &ProcessBar::new_value)
      .Field("Speed", &ProcessBar::Speed)
      .Note("The change takes 1 / Speed seconds.")
      .Method("SetValue", &ProcessBar::SetValue)
      .Parameters("oldValue", "newValue")
      .Note("Fill amounts from 0 to 1. Without bar or bar_add set it raises.");
}
OSTRADA_REGISTER(ProcessBar);

}  // namespace ostrada

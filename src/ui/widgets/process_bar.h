#pragma once

#include "platform/ui/image.h"

namespace ostrada {

/// A bar that shows a change of value: what is gained grows from the old end in one colour, and what is lost stays
/// behind in another. Values are fill amounts, from 0 to 1.
class ProcessBar : public Behaviour {
 public:
  Ref<Image> background, bar, bar_add;
  Color append_color = kWhite, reduce_color = kWhite;
  float old_value = 0, new_value = 0;
  float Speed = 5;  ///< The change takes the inverse of this, in seconds.

  void SetValue(float from, float to);

  void Update() override;

 private:
  float sub_value() const { return std::abs(old_value - new_value); }

  float animation_time = 0;  ///< The change is complete at 1.
};

}  // namespace ostrada

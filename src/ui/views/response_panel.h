#pragma once

#include "platform/scene.h"

namespace ostrada {

/// The waiting overlay. It stops pointers at once, and shows its spinner only if the wait is long enough to notice.
class responsePanel : public Behaviour {
 public:
  /// Opens one more overlay.
  static void OpenLoading(bool is_auto_remove, float delay);
  /// Removes all of them.
  static void HideLoading();

  Ref<Transform> img;  ///< The spinner.
  float delay = 30;    ///< Seconds until it removes itself, if `is_auto_remove`.
  bool is_auto_remove = true;

  void Start() override;
  void Update() override;

 private:
  float cur_time = 0;  ///< Seconds until the spinner shows.
};

}  // namespace ostrada

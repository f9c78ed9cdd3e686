#pragma once

#include <functional>
#include <memory>

#include "platform/scene.h"

namespace ostrada {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

/// A change spread over game time. It moves on in each frame's animation phase, and the application keeps it until it
/// completes, is killed, fails, or its target is destroyed. Main thread.
class Tween {
 public:
  static constexpr int kEndless = -1;

  /// Calls `apply` with the eased progress, from 0 to 1, in every frame. A time of zero completes in the first.
  static std::shared_ptr<Tween> Run(Object& target, float seconds, std::function<void(float)> apply);

  /// Turns the node to those local angles by their difference, so that it may go the long way, or full turns.
  static std::shared_ptr<Tween> RotateTo(Transform& node, Vector3 degrees, float seconds);

  Ease ease = Ease::OutQuad;
  int loops = 1;  ///< How many times it runs from its start, or `kEndless`.
  std::function<void()> onComplete;

  bool IsActive() const { return target_ != nullptr; }
  /// Leaves the target as it is, and does not complete.
  void Kill() { target_ = nullptr; }

 private:
  friend class TweenRunner;

  void Advance(double seconds);

  Ref<Object> target_;
  double length_ = 0, elapsed_ = 0;
  std::function<void(float)> apply_;
};

}  // namespace ostrada

#pragma once

#include "platform/scene.h"

namespace ostrada {

class Camera;

/// A place where a scene can publish its camera.
class MainCamera : public Behaviour {
 public:
  Ref<Camera> Main;

  /// The one that was created last; null once that is destroyed.
  static Ref<MainCamera> Instance() { return instance_; }

  void Awake() override { instance_ = this; }

 private:
  static inline Ref<MainCamera> instance_;
};

}  // namespace ostrada

#pragma once

#include "platform/scene.h"

namespace ostrada {

class Renderer;

/// For developers: logs in every frame whether any camera sees the renderer on its object.
class IsRenderByCamera : public Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  Ref<Renderer> rend;
};

}  // namespace ostrada

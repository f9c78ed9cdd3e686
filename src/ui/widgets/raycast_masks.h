#pragma once

#include "platform/ui/events/pointer_events.h"
#include "platform/ui/image.h"

namespace ostrada {

/// Takes pointers only within a circle about the pivot, as wide as the rectangle was in its first frame.
class CircleRaycastMask : public Behaviour, public RaycastFilter {
 public:
  void Start() override { r = RectTransform::Of(*this).Size().x / 2; }
  bool IsRaycastLocationValid(Vector2 screen, const Ref<Camera>& camera) override;

 private:
  float r = 0;
};

/// Beside an image: takes pointers only where its sprite is opaque enough. If the sprite's texture cannot be read, it
/// logs that and removes itself.
class IrregularRaycastMask : public Behaviour, public RaycastFilter {
 public:
  float alpahThreshold = 0.5f;

  bool IsRaycastLocationValid(Vector2 screen, const Ref<Camera>& camera) override;
};

}  // namespace ostrada

#pragma once

#include "platform/ui/canvas.h"

namespace ostrada {

/// Beside a canvas scaler: in its first frame, has that match the screen's narrow side, so that a 16:9 layout fits.
class Adapter : public Behaviour {
 public:
  void Awake() override { m_scaler = Owner().RequireComponent<CanvasScaler>(); }
  void Start() override;

 private:
  Ref<CanvasScaler> m_scaler;
};

}  // namespace ostrada

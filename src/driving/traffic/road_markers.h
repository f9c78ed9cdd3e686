#pragma once

#include "platform/scene.h"

// Values that road templates carry. All but `RoadOffset` mean something only to the scripts.

namespace ostrada {

struct Limit : Behaviour {
  float limit_speed = 80;
  bool isExpressway = true;
};

struct BrakeZone : Behaviour {
  float LimitSpeed = 25;
};

struct SpeedLimit : Behaviour {
  int limit = 80;
};

/// Gives the spline on its object lanes.
struct RoadOffset : Behaviour {
  int Count = 2;
  float offset = 0.35f;   ///< From lane to lane, in the spline's own units.
  bool IsOffset = false;  ///< Each car that joins the road takes a random lane.
};

}  // namespace ostrada

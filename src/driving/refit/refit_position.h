#pragma once

#include "platform/scene.h"

namespace ostrada {

/// The refit scene's anchor for each category of refitting. Only the scripts read them.
class RefitPosition : public Behaviour {
 public:
  Ref<Transform> color_position, engine_position, tags_position, wheel_position, bumper_position, plate_position,
      strap_position, steer_position, dashboard_position;
};

}  // namespace ostrada

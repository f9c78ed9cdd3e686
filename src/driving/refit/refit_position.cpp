/*
 * Makes nine transform references available to scripts by name, and neither fills nor checks them.
 */
#include "driving/refit/refit_position.h"

#include "platform/describe.h"

namespace ostrada {

// Scripts find a field by the string, not by the C++ member, so a member can be renamed here
// freely, while changing a string breaks the scripts that use it.
void Describe(TypeBuilder<RefitPosition>& type) {
  type.About("The refit scene's anchor for each kind of refitting; only the scripts read them.")
      .Base<Behaviour>()
      .Field("color_position", &RefitPosition::color_position)
      .Field("engine_position", &RefitPosition::engine_position)
      .Field("tags_position", &RefitPosition::tags_position)
      .Field("wheel_position", &RefitPosition::wheel_position)
      .Field("bumper_position", &RefitPosition::bumper_position)
      .Field("plate_position", &RefitPosition::plate_position)
      .Field("strap_position", &RefitPosition::strap_position)
      .Field("steer_position", &RefitPosition::steer_position)
      .Field("dashboard_position", &RefitPosition::dashboard_position);
}
OSTRADA_REGISTER(RefitPosition);

}  // namespace ostrada

/*
 * Lets scripts reach a scene's camera by reading `Main` from `Instance`; each `Awake` overwrites
 * that shared reference, so a scene needs no registration call.
 */
#include "driving/cameras/main_camera.h"

#include "platform/describe.h"
#include "platform/render/camera.h"

namespace ostrada {

void Describe(TypeBuilder<MainCamera>& type) {
  type.About("A place where a scene can publish its camera for the scripts.")
      .Base<Behaviour>()
      .StaticProperty("Instance", MainCamera::Instance)
      .Note("The one created last; nil once it is destroyed.")
      .Property("Main", &MainCamera::Main);
}
OSTRADA_REGISTER(MainCamera);

}  // namespace ostrada

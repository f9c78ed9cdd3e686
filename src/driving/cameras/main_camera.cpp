#include "driving/cameras/main_camera.h"

#include "platform/describe.h"
#include "platform/render/camera.h"

namespace ostrada {

void Describe(TypeBuilder<MainCamera>& type) {
  type.Base<Behaviour>().StaticProperty("Instance", MainCamera::Instance).Property("Main", &MainCamera::Main);
}
OSTRADA_REGISTER(MainCamera);

}  // namespace ostrada

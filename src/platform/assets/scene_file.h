#pragma once

#include <vector>

#include "platform/assets.h"
#include "platform/json.h"
#include "platform/scene.h"

namespace ostrada {

/// Makes the objects of a scene file and leaves them for `World::Activate`. After an error none of them is left.
std::vector<GameObject*> BuildScene(const Json& scene, const AssetFile& file);

}  // namespace ostrada

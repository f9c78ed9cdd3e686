#pragma once

#include "platform/scene.h"

namespace ostrada {

// The layer masks that traffic senses with.
inline constexpr int kCarLayers = 1 << Layers::kPlayerCar | 1 << Layers::kTrafficCar;
inline constexpr int kRoadLayers = 1 << Layers::kRoad;
inline constexpr int kLightLayers = 1 << Layers::kTrafficTrigger;

}  // namespace ostrada

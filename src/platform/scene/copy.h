#pragma once

#include <functional>

#include "platform/scene.h"

namespace ostrada {

/// Copies the object and all below it, and leaves the copy for `World::Activate`.
GameObject& CopyTree(const GameObject& original, Transform* parent, bool as_template);

/// Visits each object that the component's stored fields refer to, once for every reference.
void ForEachStoredReference(Component& component, const std::function<void(Object&)>& visit);

}  // namespace ostrada

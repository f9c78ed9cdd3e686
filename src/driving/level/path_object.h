#pragma once

#include <vector>

#include "platform/scene.h"

namespace ostrada {

/// A place in a level's network of paths, with the places that it leads to.
struct PathObject : Behaviour {
  std::vector<Ref<PathObject>> links;

  bool isExsitPath(const Ref<PathObject>& other) const;
  void addPath(const Ref<PathObject>& other);
};

}  // namespace ostrada

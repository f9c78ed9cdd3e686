#pragma once

#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace ostrada {

/// What a template was to fill a field of `owner` with. A missing one is an error that names both.
template <class T>
T& Anchor(const Component& owner, const Ref<T>& anchor, std::string_view field) {
  if (!anchor) throw Error("{} has no {}", owner.ToString(), field);
  return *anchor;
}

/// Takes a copy of the list, since showing and hiding call scripts, which may change it.
inline void ShowAll(const Component& owner, std::vector<Ref<Transform>> nodes, std::string_view field, bool shown) {
  for (const Ref<Transform>& node : nodes) {
    if (!node) throw Error("{} has an empty place in {}", owner.ToString(), field);
    node->Owner().SetActive(shown);
  }
}

}  // namespace ostrada

#include "streaming/trees/scene_object.h"

#include <algorithm>

namespace ostrada {
namespace {

/// An item of ordinary size meets a corner of up to four cells, and room for them costs one allocation.
constexpr std::size_t kUsualNodeCount = 4;

}  // namespace

std::optional<std::uint32_t> ISOLinkedListNode::GetLinkedListNode(std::uint32_t morton) const {
  const auto place = std::ranges::lower_bound(m_Nodes, morton, {}, &Node::morton);
  if (place == m_Nodes.end() || place->morton != morton) return std::nullopt;
  return place->slot;
}

void ISOLinkedListNode::SetLinkedListNode(std::uint32_t morton, std::uint32_t slot) {
  if (m_Nodes.empty()) m_Nodes.reserve(kUsualNodeCount);
  const auto place = std::ranges::lower_bound(m_Nodes, morton, {}, &Node::morton);
  if (place != m_Nodes.end() && place->morton == morton) {
    place->slot = slot;
  } else {
    m_Nodes.insert(place, {morton, slot});
  }
}

void SceneObject::OnHide() {
  m_Weight = 0;
  m_TargetObj->OnHide();
}

}  // namespace ostrada

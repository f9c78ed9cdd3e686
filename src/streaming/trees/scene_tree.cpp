/*
 * Holds an item in the deepest tree node whose box contains it, and reports to a handler the items
 * that a detector meets. Nodes are numbers into `m_ChildNodes` and `m_ObjectLists`, which
 * `CreateNode` grows together while `Add` descends. `Trigger` goes one of two ways: camera culling
 * walks the lists themselves, while other detectors read a packed copy, which `Pack` builds when
 * `is_packed_` is false. Both ways first collect the nodes they reach and only then report items.
 * A change to nodes or lists must reset `is_packed_`, since the copy also keeps pointers to
 * crowded lists.
 */
#include "streaming/trees/scene_tree.h"

#include "streaming/detectors/bounds_ex.h"
#include "streaming/trees/scene_object.h"

namespace ostrada {
namespace {

/// One node holds an item, so its store needs only one key.
constexpr std::uint32_t kKey = 0;

/// A short list is scanned as quickly as its strips are tested, and a small subtree as quickly as it is walked.
constexpr std::size_t kLongestUnsplit = 16;

}  // namespace

SceneTree::SceneTree(Vector3 center, Vector3 size, int maxDepth, bool ocTree)
    : m_MaxDepth(maxDepth), division_{ocTree}, m_Bounds(Bounds::FromSize(center, size)) {
  // The first node gets number 0, which is `kRoot`. `division_` must be set by now, since it
  // decides how many slots a node has.
  CreateNode();
}

// Node n owns the `ChildCount()` slots from n * `ChildCount()` on, so both tables grow by one node
// together: node 3 of an octree has slots 24 to 31. Growth may move the lists, so pointers to them
// must not be kept across this call.
SceneTree::SceneTreeNode SceneTree::CreateNode() {
  m_ChildNodes.resize(m_ChildNodes.size() + division_.ChildCount(), kNoChild);
  m_ObjectLists.emplace_back();
  return m_ObjectLists.size() - 1;
}

// Stops at the greatest depth, at a child that is too small, or at an empty slot that `missing`
// leaves empty. It always gives a node: a box that reaches out of the world stays at the root.
template <class OnMissing>
SceneTree::SceneTreeNode SceneTree::GetContainerNode(const ostrada::Bounds& bounds, OnMissing missing) const {
  const Vector3 min = bounds.Min(), max = bounds.Max();
  SceneTreeNode node = kRoot;
  ostrada::Bounds cell = m_Bounds;
  for (int depth = 0; depth < m_MaxDepth; ++depth) {
    // Only one child can be the first to contain the box: the lower on each axis, unless the box reaches beyond it.
    const glm::ivec3 side(glm::greaterThan(max, cell.center));
    // With the centre at x = 0, a box from -1 to 3 picks the upper child, whose lowest x is 0, and
    // so stays in this node. A box that ends exactly at 0 picks the lower child.
    cell = division_.ChildBox(cell, side);
    // What `BoundsEx::IsBoundsContainsAnotherBounds` tests, with the item's corners computed once.
    if (!glm::all(glm::lessThanEqual(cell.Min(), min)) || !glm::all(glm::lessThanEqual(max, cell.Max()))) break;
    const std::size_t slot = SlotOf(node, division_.Child(side));
    const SceneTreeNode child = m_ChildNodes[slot] != kNoChild ? m_ChildNodes[slot] : missing(slot);
    if (child == kNoChild) break;
    node = child;
  }
  return node;
}

// Creates nothing. Where the path to the item's place is not built yet, this gives an ancestor,
// whose list does not hold the item, so callers can simply ask that list.
SceneTree::SceneTreeNode SceneTree::NodeFor(const SceneObject& item) const {
  return GetContainerNode(item.Bounds(), [](std::size_t) { return kNoChild; });
}

void SceneTree::Add(SceneObject& item) {
  is_packed_ = false;
  const ostrada::Bounds bounds = item.Bounds();
  const SceneTreeNode node = GetContainerNode(bounds, [this](std::size_t slot) {
    const SceneTreeNode child = CreateNode();
    // `CreateNode` may move `m_ChildNodes`, so the slot is passed as an index and written only
    // after the call.
    return m_ChildNodes[slot] = child;
  });
  // A second `Add` of a held item changes no list, and `held_` must not count it twice.
  if (m_ObjectLists[node].Contains(item, kKey)) return;
  m_ObjectLists[node].Insert(item, bounds, kKey);
  ++held_;
}

// The nodes stay, with empty lists, so a refill over the same places creates none.
void SceneTree::Clear() {
  is_packed_ = false;
  held_ = 0;
  for (ItemList& list : m_ObjectLists) list.Clear();
}

bool SceneTree::Contains(const SceneObject& item) const { return m_ObjectLists[NodeFor(item)].Contains(item, kKey); }

void SceneTree::Remove(SceneObject& item) {
  // An item that is not held leaves the packed copy valid, so the next box query need not build it
  // again.
  if (!m_ObjectLists[NodeFor(item)].Remove(item, kKey)) return;
  item.ClearNodes();
  is_packed_ = false;
  --held_;
}

// The lists lie scattered in memory. Finding them all before reading any lets the processor fetch them side by side.
void SceneTree::Trigger(const IDetector& detector, const TriggerHandle& handle) {
  if (!handle) return;
  const TreeQuery query(detector, handle);
  reached_.clear();
  if (detector.UseCameraCulling()) {
    // The root needs no `IsDetected` here: its corner codes decide whether the walk goes beyond
    // it.
    ReachByCamera(kRoot, m_Bounds, query, TreeCullingCode::Of(m_Bounds, detector));
  } else if (detector.IsDetected(m_Bounds)) {
    return TriggerPacked(query);
  }
  for (const ItemList* list : reached_) list->Prefetch();
  for (ItemList* list : reached_) list->Trigger(query);
}

void SceneTree::TriggerPacked(const TreeQuery& query) {
  if (!is_packed_) Pack();
  packed_reached_.clear();
  ReachPacked(0, m_Bounds, query);
  for (const std::uint32_t place : packed_reached_) __builtin_prefetch(&packed_entries_[packed_nodes_[place].first]);
  for (const std::uint32_t place : packed_reached_) ReportPacked(packed_nodes_[place], query);
}

void SceneTree::ReportPacked(const PackedNode& node, const TreeQuery& query) {
  const auto entries = [&](std::uint32_t first, std::uint32_t count) {
    return std::span(packed_entries_).subspan(first, count);
  };
  // A box query reaches a small subtree only at its top, so this one report must cover the
  // descendants too. Other detectors reach each node by itself and must take only its own `count`
  // entries, or items would be told twice. An empty subtree has `subtree` 0 and falls through to
  // an empty report.
  if (query.IsBox() && node.subtree) return query.Report(entries(node.first, node.subtree));
  if (node.crowded) return node.crowded->Trigger(query);
  if (node.strips == PackedNode::kUnsplit) return query.Report(entries(node.first, node.count));
  const std::span<const Strip> strips = std::span(packed_strips_).subspan(node.strips, 2);
  // An empty strip keeps its inverted infinite box, which no box query meets. For a detector that
  // is not a box, `MayMeet` is true for both strips, and the items are merged below.
  const bool first_met = query.MayMeet(strips[0].min, strips[0].max);
  const bool second_met = query.MayMeet(strips[1].min, strips[1].max);
  if (!first_met || !second_met) {
    for (const Strip& strip : strips) {
      if (&strip == &strips[0] ? first_met : second_met) query.Report(entries(strip.first, strip.count));
    }
    return;
  }
  // Items of both, newest first as in the list.
  met_.clear();
  for (const Strip& strip : strips) {
    const std::span<const TreeEntry> part = entries(strip.first, strip.count);
    query.ForEachMet(part, [&](std::size_t i) { met_.emplace_back(packed_ranks_[strip.first + i], part[i].item); });
  }
  // Ranks differ within a node, so the pointers never decide the order. Ranks 0 and 5 from one
  // strip with 3 and 16 from the other are told as 16, 5, 3, 0.
  std::ranges::sort(met_, std::greater());
  for (const auto& [rank, item] : met_) query.handle(*item);
}

void SceneTree::Pack() {
  packed_nodes_.clear();
  packed_children_.clear();
  packed_flat_.clear();
  packed_entries_.clear();
  packed_strips_.clear();
  packed_ranks_.clear();
  packed_nodes_.reserve(m_ObjectLists.size());
  packed_children_.reserve(m_ChildNodes.size());
  packed_entries_.reserve(held_ + 1);
  packed_ranks_.reserve(held_);
  PackNode(kRoot, m_Bounds);
  packed_entries_.emplace_back();  // so that every node's first entry may be fetched
  is_packed_ = true;
}

// Appends the node and then its subtree, so a parent's place is lower than its children's and the
// root's is 0. `packing_` is shared by all levels, and is used up before the recursion.
std::uint32_t SceneTree::PackNode(SceneTreeNode node, const ostrada::Bounds& cell) {
  const std::uint32_t place = packed_nodes_.size();
  ItemList& list = m_ObjectLists[node];
  PackedNode packed{.first = static_cast<std::uint32_t>(packed_entries_.size())};
  if (list.IsCrowded()) {
    packed.crowded = &list;
  } else {
    packing_.clear();
    list.CopyTo(packing_);
    SplitAndCopy(cell, packed);
  }
  // Taken before any child is packed, so it counts only the node's own entries. The new child
  // slots below start as 0, which means no child.
  packed.count = packed_entries_.size() - packed.first;
  packed_nodes_.push_back(packed);
  packed_children_.resize(packed_children_.size() + division_.ChildCount());
  packed_flat_.push_back(false);
  // The children's lists and slots lie anywhere in memory: asked for together, they are fetched side by side.
  for (int i = 0; i < division_.ChildCount(); ++i) {
    const SceneTreeNode child = m_ChildNodes[SlotOf(node, i)];
    // An empty slot names the root, whose memory exists, so no test is needed.
    __builtin_prefetch(&m_ObjectLists[child]);
    __builtin_prefetch(&m_ChildNodes[SlotOf(child, 0)]);
  }
  // The last child first, so that the entries of a small subtree, read from the last, come in the order of a walk.
  bool children_flat = true;
  for (int i = division_.ChildCount(); i-- > 0;) {
    const SceneTreeNode child = m_ChildNodes[SlotOf(node, i)];
    if (child == kNoChild) continue;
    const std::uint32_t child_place = PackNode(child, division_.ChildBox(cell, division_.Side(i)));
    packed_children_[SlotOf(place, i)] = child_place;
    children_flat = children_flat && packed_flat_[child_place];
  }
  const std::size_t subtree = packed_entries_.size() - packed_nodes_[place].first;
  // Own entries and all descendants' lie from `first` to the end here: 3 of its own with children
  // of 5 and 8 make 16, which is still flat. A crowded list is not among the entries, so one
  // anywhere below must keep the node from being flat, or a box query would skip its items.
  if (!packed_nodes_[place].crowded && children_flat && subtree <= kLongestUnsplit) {
    packed_flat_[place] = true;
    packed_nodes_[place].subtree = subtree;
  }
  return place;
}

void SceneTree::SplitAndCopy(const ostrada::Bounds& cell, PackedNode& packed) {
  const auto copy = [&](std::size_t rank) {
    packed_entries_.push_back(packing_[rank]);
    packed_ranks_.push_back(rank);
  };
  if (packing_.size() <= kLongestUnsplit) {
    for (std::size_t rank = 0; rank < packing_.size(); ++rank) copy(rank);
    return;
  }
  packed.strips = packed_strips_.size();
  // Each pass keeps the list's order, so a strip that is met alone needs no sorting. With the
  // centre at x = 0, an item from -1 to 2 goes to the first strip and one from 3 to 5 to the
  // second; touching the centre counts as crossing.
  for (const bool crosses_x : {true, false}) {
    Strip& strip = packed_strips_.emplace_back();
    strip.first = packed_entries_.size();
    for (std::size_t rank = 0; rank < packing_.size(); ++rank) {
      const Vector3 min = packing_[rank].bounds.Min(), max = packing_[rank].bounds.Max();
      if ((min.x <= cell.center.x && cell.center.x <= max.x) != crosses_x) continue;
      copy(rank);
      strip.min = glm::min(strip.min, min);
      strip.max = glm::max(strip.max, max);
    }
    strip.count = packed_entries_.size() - strip.first;
  }
}

// The caller has already found that the detector meets this cell. Bit i of `children` stands for
// child i, first if it exists and then if it is also met: 0b1010 visits child 1, then child 3.
void SceneTree::ReachPacked(std::uint32_t place, const ostrada::Bounds& cell, const TreeQuery& query) {
  if (query.IsBox() && packed_flat_[place]) return packed_reached_.push_back(place);
  const std::uint32_t* const child_places = &packed_children_[SlotOf(place, 0)];
  std::uint32_t children = 0;
  for (int i = 0; i < division_.ChildCount(); ++i) children |= (child_places[i] != 0) << i;
  if (children) children &= query.DetectChildren(cell.center, division_.ocTree);
  // The walk would wait for each child in turn; asked for all at once, memory fetches them side by side.
  for (std::uint32_t each = children; each; each &= each - 1) {
    __builtin_prefetch(&packed_children_[SlotOf(child_places[std::countr_zero(each)], 0)]);
  }
  for (; children; children &= children - 1) {
    const int i = std::countr_zero(children);
    ReachPacked(child_places[i], division_.ChildBox(cell, division_.Side(i)), query);
  }
  // Pushed after the children, because the order of this list is the order of reporting.
  packed_reached_.push_back(place);
}

// `code` must belong to `cell`. A culled cell ends the walk for its whole subtree, which is sound
// because child boxes lie inside it.
void SceneTree::ReachByCamera(SceneTreeNode node, const ostrada::Bounds& cell, const TreeQuery& query,
                              const TreeCullingCode& code) {
  if (code.IsCulled()) return;
  Reach(node);
  const CullingLattice lattice(cell, code, division_, query.detector);
  for (int i = 0; i < division_.ChildCount(); ++i) {
    const SceneTreeNode child = m_ChildNodes[SlotOf(node, i)];
    if (child != kNoChild) ReachByCamera(child, division_.ChildBox(cell, division_.Side(i)), query, lattice.OfChild(i));
  }
}

// This fetches only the list object; `Trigger` asks for what it refers to once all lists are
// known.
void SceneTree::Reach(SceneTreeNode node) { __builtin_prefetch(reached_.emplace_back(&m_ObjectLists[node])); }

}  // namespace ostrada

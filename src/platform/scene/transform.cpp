/*
 * Keeps a tree of nodes, each placed relative to its parent, and derives the world values from
 * that. The local values are what is stored; the world matrix and rotation are caches that
 * MarkMoved declares stale down the tree and Recompute rebuilds. World setters translate their
 * argument into the parent's space and go through the local setters, which check it and report the
 * move. Link and Unlink change the tree, and a parent's child list may hold null gaps until
 * CloseGaps removes them and renumbers the slots.
 */
#include <algorithm>
#include <cmath>

#include "platform/describe.h"
#include "platform/scene.h"
#include "platform/scene/world.h"

namespace ostrada {
namespace {

/// The hierarchy is walked by recursion.
constexpr int kDeepestHierarchy = 200;

// Called before the value is stored, so a refused one leaves the node as it was. A NaN gets past
// the setters' early comparison because it equals nothing, not even itself.
Vector3 Checked(Vector3 value, std::string_view what, const Transform& node) {
  if (!IsFinite(value)) throw Error("the {} {} given to {} is not finite", what, ToString(value), node.Name());
  return value;
}

/// Along an axis that is scaled to nothing, every value is as good as another.
Vector3 Unscaled(Vector3 value, Vector3 scale) {
  for (int axis = 0; axis < 3; ++axis) value[axis] = scale[axis] == 0 ? 0 : value[axis] / scale[axis];
  return value;
}

}  // namespace

// Measures each column of the world matrix along the node's own turned axis, which keeps the sign
// that a plain length would lose: without rotation, a local y scale of -3 under a parent scaled by
// 2 gives -6.
Vector3 Transform::LossyScale() const {
  if (!parent_) return local_scale_;
  const glm::mat3 turned = glm::mat3_cast(Rotation()), placed(LocalToWorld());
  return {glm::dot(turned[0], placed[0]), glm::dot(turned[1], placed[1]), glm::dot(turned[2], placed[2])};
}

void Transform::SetLocalPosition(Vector3 position) {
  if (position == local_position_) return;
  local_position_ = Checked(position, "position", *this);
  MarkMoved();
  OnLocalPositionSet();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (rotation == local_rotation_) return;
  // One sum tests all four components, since a NaN or infinity in any of them carries through.
  if (!std::isfinite(glm::dot(rotation, rotation))) throw Error("the rotation given to {} is not finite", Name());
  local_rotation_ = glm::normalize(rotation);
  MarkMoved();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (scale == local_scale_) return;
  local_scale_ = Checked(scale, "scale", *this);
  MarkMoved();
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// For a unit quaternion the conjugate is the inverse: under a parent turned 90 degrees about y, a
// world rotation of 120 about y becomes a local 30.
void Transform::SetRotation(Quaternion rotation) {
  SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::LookAt(Vector3 point, Vector3 up) {
  if (const Vector3 forward = Normalized(point - Position()); forward != Vector3(0))
    SetRotation(LookRotation(forward, up));
}

// Undoes the ancestors from the root down, then position, rotation and scale, the reverse of how
// they were applied. With position 1, scale 2 and no rotation, 5 becomes (5 - 1) / 2 = 2. No
// matrix is inverted, so an axis scaled to 0 simply yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 in_parent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Unscaled(glm::conjugate(local_rotation_) * (in_parent - local_position_), local_scale_);
}

void Transform::Recompute() const {
  local_to_world_ = TRS(local_position_, local_rotation_, local_scale_);
  rotation_ = local_rotation_;
  if (parent_) {
    // LocalToWorld has to be called before `parent_->rotation_` is read, as that bare field is
    // current only once the parent has been brought up to date.
    local_to_world_ = parent_->LocalToWorld() * local_to_world_;
    rotation_ = parent_->rotation_ * rotation_;
  }
  stale_ = false;
}

// A stale node has only stale nodes below it, because recomputing a child first brings its
// ancestors up to date, so the walk can end at a stale one. Listeners therefore hear of one move
// and then of no other until the node has been recomputed. They must not change `listeners_` from
// OnMoved, as the loop is iterating over it.
void Transform::MarkMoved() {
  if (std::exchange(stale_, true)) return;
  for (TransformListener* listener : listeners_) listener->OnMoved();
  for (Transform* child : Children()) child->MarkMoved();
}

void Transform::NotifyReparented() {
  for (TransformListener* listener : listeners_) listener->OnReparented();
  for (Transform* child : Children()) child->NotifyReparented();
}

void Transform::AddListener(TransformListener& listener) {
  Current();  // so that the next move is reported
  listeners_.push_back(&listener);
}

void Transform::RemoveListener(TransformListener& listener) { std::erase(listeners_, &listener); }

Transform& Transform::Root() { return parent_ ? parent_->Root() : *this; }

void Transform::SetParent(const Ref<Transform>& new_parent, bool keep_world_transform) {
  Transform* parent = new_parent.Get();
  if (parent == parent_) return;
  if (Owner().ending_) throw Error("{} cannot be moved while it is being destroyed", Name());
  if (parent && parent->IsChildOf(*this)) throw Error("{} cannot be put under itself", Name());
  if (parent) CheckRoomUnder(*parent, Height(), Owner().IsTemplate());

  // Read while the old ancestors still apply. The checks all stand above this, so a refusal
  // changes nothing.
  const Vector3 position = Position(), scale = LossyScale();
  const Quaternion rotation = Rotation();
  Unlink();
  Link(parent);
  MarkMoved();
  NotifyReparented();
  if (keep_world_transform) {
    SetPositionAndRotation(position, rotation);
    // With a local scale of 1, LossyScale tells what the ancestors contribute along the node's
    // axes, and the wanted scale is divided by that: 6 under a parent scaled by 2 gives a local 3.
    // The rotation must be set before, as those axes depend on it.
    SetLocalScale(Vector3(1));
    SetLocalScale(Unscaled(scale, LossyScale()));
  }
  Owner().RefreshActive();
}

void Transform::CheckRoomUnder(const Transform& parent, int height, bool is_template) {
  if (parent.Owner().ending_) throw Error("nothing can be put under {} while it is being destroyed", parent.Name());
  if (parent.Owner().IsTemplate() != is_template) {
    throw Error("a template and a scene object cannot be joined at {}: copy the template first", parent.Name());
  }
  // `height` comes in as the levels of the subtree to be added and gains one for the parent and
  // each node above it: 3 levels under a node on level 198 make 201 and are refused.
  for (const Transform* node = &parent; node; node = node->parent_) ++height;
  if (height > kDeepestHierarchy) throw Error("the hierarchy under {} would be too deep", parent.Name());
}

int Transform::Height() const {
  int below = 0;
  for (const Transform* child : Children()) below = std::max(below, child->Height());
  return below + 1;
}

std::vector<Transform*>& Transform::Siblings() const {
  return parent_ ? parent_->children_ : World::Current().Roots(Owner().IsTemplate());
}

void Transform::Link(Transform* parent) {
  parent_ = parent;
  // The slot counts gaps too, so nothing need be closed up here. For a root it is not used:
  // SiblingIndex searches instead.
  slot_ = Siblings().size();
  Siblings().push_back(this);
  OnParentSet();
}

// A child only leaves a null behind, so that taking many away does not shift the rest each time.
// The list is closed up once more than half of it is gaps, which for 10 slots is at the sixth.
void Transform::Unlink() {
  if (parent_) {
    parent_->children_[slot_] = nullptr;
    if (++parent_->gaps_ > parent_->children_.size() / 2) parent_->CloseGaps();
  } else {
    Siblings().erase(Siblings().begin() + SiblingIndex());
  }
  parent_ = nullptr;
}

// Renumbers even when there was no gap, which SetSiblingIndex relies on after it has reordered the
// list.
void Transform::CloseGaps() const {
  std::erase(children_, nullptr);
  gaps_ = 0;
  for (std::size_t slot = 0; slot < children_.size(); ++slot) children_[slot]->slot_ = slot;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) throw Error("{} has {} children, so none at {}", Name(), ChildCount(), index);
  return *Children()[index];
}

int Transform::SiblingIndex() const {
  if (parent_) {
    if (parent_->gaps_ > 0) parent_->CloseGaps();
    return static_cast<int>(slot_);
  }
  // From the back, where a node that was just made stands.
  const std::vector<Transform*>& siblings = Siblings();
  // In [a, b, c] the reverse search finds b at a distance of 2 from `rend`, hence index 1.
  return static_cast<int>(siblings.rend() - std::find(siblings.rbegin(), siblings.rend(), this)) - 1;
}

void Transform::SetSiblingIndex(int index) {
  if (Owner().ending_) return;
  std::vector<Transform*>& siblings = Siblings();
  const int old_index = SiblingIndex();
  siblings.erase(siblings.begin() + old_index);
  // The index counts in the list without this node: in [a, b, c], moving a to 1 gives [b, a, c],
  // and 9 is clamped to the end.
  siblings.insert(siblings.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings)), this);
  if (parent_) parent_->CloseGaps();  // which numbers the children anew
}

// A node counts as its own child here, by which SetParent also refuses to put a node under itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

Ref<Transform> Transform::Find(std::string_view path) {
  if (path.empty()) return this;
  const std::string_view first = path.substr(0, path.find('/'));
  for (Transform* child : Children()) {
    if (child->Name() != first) continue;
    // When no slash follows, `min` keeps the start within the string, as `substr` throws beyond
    // its end; the rest is then empty and the child returns itself. If the rest is not found under
    // one child, a later one of the same name is tried.
    if (Ref<Transform> found = child->Find(path.substr(std::min(first.size() + 1, path.size())))) return found;
  }
  return nullptr;
}

void Describe(TypeBuilder<Transform>& type) {
  type.About("A scene object's node: its position, rotation and scale, relative to its parent, and its children.")
      .Base<Component>()
      .Field("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
      .Field("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
      .Field("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
      .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Note("Degrees, turned about z, then x, then y; each reads back from 0 to 360.")
      .Property("position", &Transform::Position, &Transform::SetPosition)
      .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
      .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
      .Note("In the world: degrees, turned about z, then x, then y; each reads back from 0 to 360.")
      .Property("parent", &Transform::Parent,
                [](Transform& self, const Ref<Transform>& parent) { self.SetParent(parent); })
      .Note("Setting it keeps the world transform, as SetParent(parent) does; nil makes a root.")
      .ReadOnly("lossyScale", &Transform::LossyScale)
      .Note("The scale in the world: exact unless a rotated node stands under an unevenly scaled one.")
      .ReadOnly("right", &Transform::Right)
      .Note("The node's x axis in the world, of length 1.")
      .ReadOnly("up", &Transform::Up)
      .Note("The node's y axis in the world, of length 1.")
      .ReadOnly("forward", &Transform::Forward)
      .Note("The node's z axis in the world, of length 1.")
      .ReadOnly("root", &Transform::Root)
      .ReadOnly("childCount", &Transform::ChildCount)
      .Method("SetParent", &Transform::SetParent, Defaults(true))
      .Parameters("parent", "keepWorldTransform")
      .Note(
          "Makes it the parent's last child, or a root for nil; false keeps the local values instead. Putting a node under itself raises.")
      .Method("SetPositionAndRotation", &Transform::SetPositionAndRotation)
      .Parameters("position", "rotation")
      .Note("In the world.")
      .Method("LookAt", &Transform::LookAt, Defaults(kUp))
      .Parameters("point", "up")
      .Note(
          "Turns z towards a point in the world and y as near to up as it can; the node's own position changes nothing.")
      .Method("LookAt", [](Transform& self, const Transform& target) { self.LookAt(target.Position()); })
      .Parameters("target")
      .Method("TransformPoint", &Transform::TransformPoint)
      .Parameters("point")
      .Note("From the node's space, with its scale, to the world.")
      .Method("TransformDirection", &Transform::TransformDirection)
      .Parameters("direction")
      .Note("Rotated only: scale does not change it.")
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Parameters("point")
      .Note("From the world to the node's space.")
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
      .Parameters("direction")
      .Note("Rotated only: scale does not change it.")
      .Method("GetChild", &Transform::GetChild)
      .Parameters("index")
      .Note("From 0; beyond the children it raises \"… has … children, so none at …\".")
      .Method("GetSiblingIndex", &Transform::SiblingIndex)
      .Note("From 0, among the parent's children or the roots.")
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
      .Parameters("index")
      .Note("From 0; an index beyond either end means that end.")
      .Method("IsChildOf", &Transform::IsChildOf)
      .Parameters("ancestor")
      .Note("True for any node below the ancestor, and for the ancestor itself.")
      .Method("Find", &Transform::Find)
      .Parameters("path")
      .Note("A child by name, or by a path of names such as \"Cab/Door\", active or not; nil when there is none.");
}
OSTRADA_REGISTER_ENGINE(Transform);

}  // namespace ostrada

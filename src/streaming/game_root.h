#pragma once

#include "platform/scene.h"

namespace ostrada {

/// The world root: the scene object under which objects made at run time are placed.
class GameRoot : public Behaviour {
 public:
  /// The one created last; null when there is none or it was destroyed.
  static Ref<GameRoot> Instance();
  static void SetInstance(Ref<GameRoot> root);

  void Awake() override;

  /// How far the world is shifted. Nothing shifts it.
  Vector3 Offset() const { return reverse_vec; }
  Vector3 Conver2World(Vector3 world_position) const { return world_position + reverse_vec; }
  Vector3 Conver2Local(Vector3 world_position) const { return world_position - reverse_vec; }

  /// Makes the node a child of the root, keeping its place in the world.
  void SetRootParent(Transform& node) const { node.SetParent(Node()); }
  void SetRootParent(GameObject& object) const { SetRootParent(object.Node()); }

  // Kept for the scripts.
  Ref<Transform> Target;
  bool IsStart = false;

 private:
  Vector3 reverse_vec{0};
};

}  // namespace ostrada

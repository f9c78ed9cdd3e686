#pragma once

#include <optional>
#include <vector>

#include "platform/scene.h"

// Components that switch parts of a scene on and off, in every frame, by what a camera sees. The first two take the
// main camera when they are created: without one that is an error, and they switch nothing.

namespace ostrada {

class Camera;
class Collider;
class GameBehaviour;

/// Keeps `others` active while the main camera, or one of the player's mirrors, sees any collider on the objects of
/// `terrions`. Until both lists are set it does nothing.
class ClipWithCamera : public Behaviour {
 public:
  std::optional<std::vector<Ref<Collider>>> terrions;
  std::optional<std::vector<Ref<Transform>>> others;

  void Awake() override;
  void Update() override;

 private:
  bool SeesColliderOn(const GameObject& object) const;

  Ref<Camera> target_camera;
};

/// Keeps the collider and the `GameBehaviour` beside it enabled while the main camera sees that collider's box.
class TriggerClipWithCamera : public Behaviour {
 public:
  void Awake() override;
  void Update() override;

 private:
  Ref<Collider> _collider;
  Ref<Camera> target_camera;
  Ref<GameBehaviour> gameBehaviour;
};

/// Keeps each of its children active while it lies within the edges of a map camera's view, in front or behind.
class ClipIconWithCamera : public Behaviour {
 public:
  Ref<Camera> Target;  ///< While there is none, the camera of the object "MiniCamera" is looked for.
  bool IsAllShow = false;

  void Update() override;

 private:
  void FindTarget();
  bool IsInView(const Transform& icon) const;
};

}  // namespace ostrada

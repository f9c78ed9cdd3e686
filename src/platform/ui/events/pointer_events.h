#pragma once

#include "platform/scene.h"

// A pointer event goes to the first object, from the graphic that was hit upwards, that has a listener of its kind. The
// listeners are behaviours that also derive from one of the interfaces here. Positions are in pixels of the screen.

namespace ostrada {

class Camera;

struct PointerHit {
  Ref<GameObject> gameObject;  ///< Null when the pointer is over no graphic.
  Ref<Camera> camera;          ///< The one that its canvas is seen through; null for an overlay.
  Vector3 worldPosition{0};
};

struct PointerEventData {
  static constexpr int kMouse = -1;

  int pointerId = kMouse;  ///< A finger's id, or `kMouse`.
  Vector2 position{0};
  Vector2 delta{0};  ///< Since the frame before.
  Vector2 pressPosition{0};
  Ref<Camera> pressEventCamera;
  PointerHit pointerCurrentRaycast;
};

class PressListener {
 public:
  virtual void OnPointerDown(const PointerEventData& event) = 0;
  /// Wherever the pointer is then; also when a drag of another object takes the pointer over.
  virtual void OnPointerUp(const PointerEventData& event) = 0;
  /// After `OnPointerUp`, when the pointer was let go over the object that it pressed.
  virtual void OnPointerClick(const PointerEventData& event) = 0;

 protected:
  ~PressListener() = default;
};

class DragListener {
 public:
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData& event) = 0;

 protected:
  ~DragListener() = default;
};

class WheelListener {
 public:
  virtual void OnWheel(Vector2 notches) = 0;

 protected:
  ~WheelListener() = default;
};

/// Lets pointers pass through parts of the graphics on its object and below it.
class RaycastFilter {
 public:
  virtual bool IsRaycastLocationValid(Vector2 screen, const Ref<Camera>& camera) = 0;

 protected:
  ~RaycastFilter() = default;
};

/// Questions about the pointers. Main thread.
struct EventSystem {
  /// Whether the mouse, or the finger of that id, is over a graphic that takes pointers.
  static bool IsPointerOverGameObject(int pointer_id = PointerEventData::kMouse);
  static PointerHit Raycast(Vector2 screen);
};

}  // namespace ostrada

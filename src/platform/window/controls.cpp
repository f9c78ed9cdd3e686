#include "platform/window/controls.h"

#include <algorithm>

#include "platform/error.h"

namespace ostrada {
namespace {

constexpr int kFirstFinger = 0;
constexpr float kAxisSpeed = 3;  ///< A key takes its axis from rest to full in a third of a second.
constexpr float kAxisPerPixel = 0.1f;
constexpr float kAxisPerNotch = 0.1f;

bool IsLifted(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

}  // namespace

void Controls::Advance(float seconds) {
  held_before_ = held_;
  mouse_position_before_ = mouse_position_;
  wheel_ = Vector2(0);
  std::erase_if(touches_, IsLifted);
  for (Touch& touch : touches_) touch = {touch.fingerId, touch.position, Vector2(0), TouchPhase::Stationary};

  const auto apply = [this](const auto& event) { return Apply(event); };
  while (!waiting_.empty() && std::visit(apply, waiting_.front())) waiting_.pop_front();
  SmoothAxes(seconds);
}

Controls::Key Controls::State(KeyCode key) const {
  const auto bit = static_cast<std::size_t>(key);
  if (bit >= kKeyCount) return {};
  return {held_[bit], held_[bit] && !held_before_[bit], !held_[bit] && held_before_[bit]};
}

Controls::Key Controls::Button(std::string_view name) const {
  if (name != "Fire1") throw Error("there is no input button \"{}\"", name);
  const auto is_held = [](const auto& keys) {
    return keys[static_cast<std::size_t>(KeyCode::LeftControl)] || keys[static_cast<std::size_t>(KeyCode::Mouse0)];
  };
  const bool now = is_held(held_), before = is_held(held_before_);
  return {now, now && !before, !now && before};
}

float Controls::Axis(std::string_view name, bool smoothed) const {
  const Vector2 keys = smoothed ? smoothed_axes_ : KeyAxes();
  const Vector2 mouse = (mouse_position_ - mouse_position_before_) * kAxisPerPixel;
  if (name == "Horizontal") return keys.x;
  if (name == "Vertical") return keys.y;
  if (name == "Mouse X") return mouse.x;
  if (name == "Mouse Y") return mouse.y;
  if (name == "Mouse ScrollWheel") return wheel_.y * kAxisPerNotch;
  throw Error("there is no input axis \"{}\"", name);
}

bool Controls::Apply(const KeyEvent& event) {
  if (!SetKey(event.key, event.down)) return false;
  return event.key != KeyCode::Mouse0 || !mouse_is_finger_ || MoveFinger({kFirstFinger, mouse_position_, event.down});
}

bool Controls::Apply(const MouseMoveEvent& event) {
  if (!MoveMouse(event.position)) return false;
  return !mouse_is_finger_ || !State(KeyCode::Mouse0).held || MoveFinger({kFirstFinger, event.position, true});
}

bool Controls::Apply(const WheelEvent& event) {
  wheel_ += event.notches;
  return true;
}

bool Controls::Apply(const FingerEvent& event) {
  if (event.finger == kFirstFinger) {
    if (!MoveMouse(event.position) || !SetKey(KeyCode::Mouse0, event.down)) return false;
    if (State(KeyCode::Mouse0).went_down) mouse_position_before_ = mouse_position_;  // It landed; it did not move.
  }
  return MoveFinger(event);
}

/// Whatever is let go of in another window is never reported to this one.
bool Controls::Apply(const FocusEvent& event) {
  if (event.focused) return true;
  if (held_ != held_before_) return false;
  held_.reset();
  for (Touch& touch : touches_) touch.phase = TouchPhase::Canceled;
  return true;
}

bool Controls::SetKey(KeyCode key, bool down) {
  const auto bit = static_cast<std::size_t>(key);
  if (key == KeyCode::None || bit >= kKeyCount || held_[bit] == down) return true;
  if (held_[bit] != held_before_[bit]) return false;
  held_[bit] = down;
  return true;
}

bool Controls::MoveMouse(Vector2 position) {
  const Key button = State(KeyCode::Mouse0);
  if (position != mouse_position_ && (button.went_down || button.went_up)) return false;
  mouse_position_ = position;
  return true;
}

bool Controls::MoveFinger(const FingerEvent& event) {
  const auto touch = std::ranges::find(touches_, event.finger, &Touch::fingerId);
  if (touch == touches_.end()) {
    if (event.down) touches_.push_back({.fingerId = event.finger, .position = event.position});
    return true;
  }
  if (touch->phase == TouchPhase::Began || IsLifted(*touch)) return false;
  if (event.position != touch->position) touch->phase = TouchPhase::Moved;
  if (!event.down) touch->phase = TouchPhase::Ended;
  touch->deltaPosition += event.position - touch->position;
  touch->position = event.position;
  return true;
}

Vector2 Controls::KeyAxes() const {
  using enum KeyCode;
  const auto either = [this](KeyCode letter, KeyCode arrow) { return State(letter).held || State(arrow).held; };
  return Vector2(either(D, RightArrow) - either(A, LeftArrow), either(W, UpArrow) - either(S, DownArrow));
}

void Controls::SmoothAxes(float seconds) {
  const Vector2 targets = KeyAxes();
  const float step = kAxisSpeed * seconds;
  for (int axis = 0; axis < 2; ++axis) {
    float& value = smoothed_axes_[axis];
    if (value * targets[axis] < 0) value = 0;  // Steering the other way answers at once.
    value = std::clamp(targets[axis], value - step, value + step);
  }
}

}  // namespace ostrada

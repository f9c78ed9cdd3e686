#include "platform/window/controls.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/error.h"

namespace ostrada {
namespace {

constexpr int kFirstFinger = 0;
constexpr float kAxisSpeed = 3;  ///< A key takes its axis from rest to full in a third of a second.
constexpr float kAxisPerPixel = 0.1f;
constexpr float kAxisPerNotch = 0.1f;

bool IsLifted(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

constexpr int kEveryLane = -1;  ///< A change of focus, which lets go of every control.
constexpr int kNoLane = -2;     ///< What never has to wait.

}  // namespace

int Controls::LaneOf(const WindowEvent& event) {
  // After the keys, the mouse with its first button and the first finger, which work each other; then the fingers.
  constexpr int kPointerLane = kKeyCount;
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    return key->key == KeyCode::Mouse0 ? kPointerLane : static_cast<int>(key->key);
  }
  if (std::holds_alternative<MouseMoveEvent>(event)) return kPointerLane;
  if (const auto* finger = std::get_if<FingerEvent>(&event)) {
    return finger->finger == kFirstFinger ? kPointerLane : kPointerLane + 1 + finger->finger;
  }
  return std::holds_alternative<FocusEvent>(event) ? kEveryLane : kNoLane;
}

void Controls::Advance(float seconds) {
  held_before_ = held_;
  mouse_position_before_ = mouse_position_;
  wheel_ = Vector2(0);
  std::erase_if(touches_, IsLifted);
  for (Touch& touch : touches_) touch = {touch.fingerId, touch.position, Vector2(0), TouchPhase::Stationary};

  if (!waiting_.empty()) ApplyWaiting();
  SmoothAxes(seconds);
}

void Controls::ApplyWaiting() {
  const auto apply = [this](const auto& event) { return Apply(event); };
  std::deque<WindowEvent> arrived = std::exchange(waiting_, {});
  std::vector<int> held_back;  // the lanes of the events that wait, each once
  const auto is_held_back = [&](int lane) { return std::ranges::find(held_back, lane) != held_back.end(); };
  bool focus_waits = false;
  for (const WindowEvent& event : arrived) {
    const int lane = LaneOf(event);
    const bool behind = focus_waits || (lane == kEveryLane ? !waiting_.empty() : is_held_back(lane));
    if (!behind && std::visit(apply, event)) continue;
    waiting_.push_back(event);
    if (lane == kEveryLane) focus_waits = true;
    if (!is_held_back(lane)) held_back.push_back(lane);
  }
  Fold();
}

void Controls::Fold() {
  if (waiting_.empty()) return;
  std::vector<std::optional<WindowEvent>> events(waiting_.begin(), waiting_.end());
  std::bitset<kKeyCount> keys = held_;
  std::map<int, bool> touching;  // by finger, as the events before leave it
  for (const Touch& touch : touches_) touching[touch.fingerId] = !IsLifted(touch);
  std::map<int, std::vector<std::size_t>> changes;  // of each key by its code, and of each finger by -1 - its number
  std::map<int, std::size_t> last_move;             // of the mouse by -1, and of each finger by its number
  constexpr int kMouse = -1;
  const auto mouse0 = static_cast<std::size_t>(KeyCode::Mouse0);

  // Of three changes of one control, the older two cancel: they go, and with them, of a finger, its moves between them.
  const auto change = [&](int control, std::size_t index, std::optional<int> finger) {
    std::vector<std::size_t>& of_control = changes[control];
    of_control.push_back(index);
    if (of_control.size() < 3) return;
    const std::size_t first = of_control[0], second = of_control[1];
    for (std::size_t i = first; i <= second; ++i) {
      const auto* move = events[i] ? std::get_if<FingerEvent>(&*events[i]) : nullptr;
      if (i == first || i == second || (finger && move && move->finger == *finger)) events[i].reset();
    }
    of_control.erase(of_control.begin(), of_control.begin() + 2);
  };
  const auto move = [&](int pointer, std::size_t index) {
    if (const auto last = last_move.find(pointer); last != last_move.end()) events[last->second].reset();
    last_move[pointer] = index;
  };
  const auto press = [&] {  // a click is where the pointer was, so no move folds across it
    last_move.erase(kMouse);
    last_move.erase(kFirstFinger);
  };

  for (std::size_t i = 0; i < events.size(); ++i) {
    if (const auto* key = std::get_if<KeyEvent>(&*events[i])) {
      const auto bit = static_cast<std::size_t>(key->key);
      if (key->key == KeyCode::None || bit >= kKeyCount) continue;
      if (keys[bit] == key->down) {
        events[i].reset();  // it changes nothing
        continue;
      }
      keys[bit] = key->down;
      if (bit == mouse0) press();
      change(static_cast<int>(bit), i, std::nullopt);
    } else if (std::holds_alternative<MouseMoveEvent>(*events[i])) {
      move(kMouse, i);
    } else if (const auto* finger = std::get_if<FingerEvent>(&*events[i])) {
      bool& down = touching[finger->finger];
      if (finger->down && down) {
        move(finger->finger, i);
        continue;
      }
      if (finger->down == down) {
        events[i].reset();  // it lifts a finger that is not there
        continue;
      }
      down = finger->down;
      last_move.erase(finger->finger);
      if (finger->finger == kFirstFinger) {
        press();
        keys[mouse0] = down;
      }
      change(-1 - finger->finger, i, finger->finger);
    } else if (const auto* focus = std::get_if<FocusEvent>(&*events[i]); focus && !focus->focused) {
      // It lets go of everything, so nothing folds across it.
      keys.reset();
      for (auto& [finger, down] : touching) down = false;
      changes.clear();
      last_move.clear();
    }
  }
  waiting_.clear();
  for (auto& event : events) {
    if (event) waiting_.push_back(std::move(*event));
  }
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

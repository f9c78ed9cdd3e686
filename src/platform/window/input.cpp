#include "platform/input.h"

#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {
namespace {

const Controls& Current() { return Singleton<Display>().GetControls(); }

KeyCode KeyOfButton(int button) {
  if (button < 0 || button > 2) throw Error("there is no mouse button {}", button);
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Current().State(key).held; }
bool Input::GetKeyDown(KeyCode key) { return Current().State(key).went_down; }
bool Input::GetKeyUp(KeyCode key) { return Current().State(key).went_up; }

bool Input::GetMouseButton(int button) { return GetKey(KeyOfButton(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(KeyOfButton(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(KeyOfButton(button)); }
Vector2 Input::MousePosition() { return Current().MousePosition(); }
Vector2 Input::MouseScrollDelta() { return Current().Wheel(); }

bool Input::GetButton(std::string_view name) { return Current().Button(name).held; }
bool Input::GetButtonDown(std::string_view name) { return Current().Button(name).went_down; }
bool Input::GetButtonUp(std::string_view name) { return Current().Button(name).went_up; }

float Input::GetAxis(std::string_view name) { return Current().Axis(name, true); }
float Input::GetAxisRaw(std::string_view name) { return Current().Axis(name, false); }

const std::vector<Touch>& Input::Touches() { return Current().Touches(); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) throw Error("there is no touch {} of {}", index, TouchCount());
  return Touches()[index];
}

void Input::Inject(const WindowEvent& event) { Singleton<Display>().Inject(event); }

void Describe(TypeBuilder<KeyCode>& type) {
  using enum KeyCode;
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view kDigits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                 "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
  for (std::size_t i = 0; i < kLetters.size(); ++i) type.Constant(kLetters.substr(i, 1), static_cast<KeyCode>('a' + i));
  for (std::size_t i = 0; i < std::size(kDigits); ++i) type.Constant(kDigits[i], static_cast<KeyCode>('0' + i));
  type.Constant("None", None)
      .Constant("Backspace", Backspace)
      .Constant("Tab", Tab)
      .Constant("Return", Return)
      .Constant("Escape", Escape)
      .Constant("Space", Space)
      .Constant("UpArrow", UpArrow)
      .Constant("DownArrow", DownArrow)
      .Constant("RightArrow", RightArrow)
      .Constant("LeftArrow", LeftArrow)
      .Constant("LeftShift", LeftShift)
      .Constant("RightShift", RightShift)
      .Constant("LeftControl", LeftControl)
      .Constant("RightControl", RightControl)
      .Constant("Mouse0", Mouse0)
      .Constant("Mouse1", Mouse1)
      .Constant("Mouse2", Mouse2);
}
OSTRADA_REGISTER_ENGINE(KeyCode);

void Describe(TypeBuilder<TouchPhase>& type) {
  type.Constant("Began", TouchPhase::Began)
      .Constant("Moved", TouchPhase::Moved)
      .Constant("Stationary", TouchPhase::Stationary)
      .Constant("Ended", TouchPhase::Ended)
      .Constant("Canceled", TouchPhase::Canceled);
}
OSTRADA_REGISTER_ENGINE(TouchPhase);

void Describe(TypeBuilder<Touch>& type) {
  type.ReadOnly("fingerId", &Touch::fingerId)
      .ReadOnly("position", &Touch::position)
      .ReadOnly("deltaPosition", &Touch::deltaPosition)
      .ReadOnly("phase", &Touch::phase);
}
OSTRADA_REGISTER_ENGINE(Touch);

void Describe(TypeBuilder<Input>& type) {
  type.StaticMethod("GetKey", Input::GetKey)
      .StaticMethod("GetKeyDown", Input::GetKeyDown)
      .StaticMethod("GetKeyUp", Input::GetKeyUp)
      .StaticMethod("GetMouseButton", Input::GetMouseButton)
      .StaticMethod("GetMouseButtonDown", Input::GetMouseButtonDown)
      .StaticMethod("GetMouseButtonUp", Input::GetMouseButtonUp)
      .StaticProperty("mousePosition", [] { return Vector3(Input::MousePosition(), 0); })
      .StaticProperty("mouseScrollDelta", Input::MouseScrollDelta)
      .StaticMethod("GetButton", Input::GetButton)
      .StaticMethod("GetButtonDown", Input::GetButtonDown)
      .StaticMethod("GetButtonUp", Input::GetButtonUp)
      .StaticMethod("GetAxis", Input::GetAxis)
      .StaticMethod("GetAxisRaw", Input::GetAxisRaw)
      .StaticProperty("touches", Input::Touches)
      .StaticProperty("touchCount", Input::TouchCount)
      .StaticMethod("GetTouch", Input::GetTouch);
}
OSTRADA_REGISTER_ENGINE(Input);

}  // namespace ostrada

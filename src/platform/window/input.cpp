/*
 * Answers the game's questions about keys, mouse, fingers, named buttons and axes, and describes
 * those answers to the scripts. It keeps no state of its own: each query reads the Controls of the
 * one Display, and Inject hands events to that same Display. Mouse buttons are treated as keys, so
 * their queries translate a number and then take the path of the key queries. The Describe
 * functions build the tables of names through which scripts reach the same functions.
 */
#include "platform/input.h"

#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {
namespace {

// Looked up anew at each query, so nothing here holds on to the Display between calls.
const Controls& Current() { return Singleton<Display>().GetControls(); }

// Relies on Mouse0, Mouse1 and Mouse2 being consecutive in KeyCode, in the order left, right,
// middle: button 2 becomes Mouse0 + 2, which is Mouse2.
KeyCode KeyOfButton(int button) {
  // Without this check, -1 would land on RightControl, the value just before Mouse0, and 3 on a
  // value that KeyCode does not name.
  if (button < 0 || button > 2) throw Error("there is no mouse button {}", button);
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

// The three queries read different flags of one state. For a key pressed in frame 10 and released
// in frame 14, GetKeyDown is true in frame 10 alone and GetKeyUp in frame 14 alone.
bool Input::GetKey(KeyCode key) { return Current().State(key).held; }
bool Input::GetKeyDown(KeyCode key) { return Current().State(key).went_down; }
bool Input::GetKeyUp(KeyCode key) { return Current().State(key).went_up; }

// GetMouseButton(0) gives the same answer as GetKey(KeyCode::Mouse0); only the number is checked
// in addition.
bool Input::GetMouseButton(int button) { return GetKey(KeyOfButton(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(KeyOfButton(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(KeyOfButton(button)); }
Vector2 Input::MousePosition() { return Current().MousePosition(); }
Vector2 Input::MouseScrollDelta() { return Current().Wheel(); }

// The name is resolved by Controls at each call, and the result carries the same three flags as a
// key's state.
bool Input::GetButton(std::string_view name) { return Current().Button(name).held; }
bool Input::GetButtonDown(std::string_view name) { return Current().Button(name).went_down; }
bool Input::GetButtonUp(std::string_view name) { return Current().Button(name).went_up; }

// The flag asks for easing: with D held, GetAxisRaw("Horizontal") is 1 at once, while GetAxis
// approaches 1 over some frames.
float Input::GetAxis(std::string_view name) { return Current().Axis(name, true); }
float Input::GetAxisRaw(std::string_view name) { return Current().Axis(name, false); }

const std::vector<Touch>& Input::Touches() { return Current().Touches(); }

// Returns a copy of the touch, whereas Touches hands out a reference to the whole list.
Touch Input::GetTouch(int index) {
  // The vector's own indexing checks nothing, so both ends are tested first. With two touches, 0
  // and 1 pass and 2 raises; with none, every index does.
  if (index < 0 || index >= TouchCount()) throw Error("there is no touch {} of {}", index, TouchCount());
  return Touches()[index];
}

// The event goes to the Display that the queries read, so a test sees its effect through the same
// functions as the game does.
void Input::Inject(const WindowEvent& event) { Singleton<Display>().Inject(event); }

// An enumerator's name does not exist at run time, so each is paired with its value by hand or by
// a loop. A key added to KeyCode has to be added here too before scripts can name it.
void Describe(TypeBuilder<KeyCode>& type) {
  using enum KeyCode;
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view kDigits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                 "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
  type.About("The keys and mouse buttons that Input tells of.");
  // Scripts see the capital letter, but the value is the small letter's code: at i = 2 the name is
  // "C" and the value 'a' + 2, which is KeyCode::C.
  for (std::size_t i = 0; i < kLetters.size(); ++i) type.Constant(kLetters.substr(i, 1), static_cast<KeyCode>('a' + i));
  // The value is the digit's character code, not the digit: "Alpha7" gets '0' + 7, which is '7'.
  for (std::size_t i = 0; i < std::size(kDigits); ++i) type.Constant(kDigits[i], static_cast<KeyCode>('0' + i));
  // These names follow no pattern that a loop could use. A Note belongs to the constant before it,
  // so the two must stay together when lines are moved.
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
      .Note("The left mouse button.")
      .Constant("Mouse1", Mouse1)
      .Note("The right mouse button.")
      .Constant("Mouse2", Mouse2)
      .Note("The middle mouse button.");
}
OSTRADA_REGISTER_ENGINE(KeyCode);

void Describe(TypeBuilder<TouchPhase>& type) {
  type.About("Where a finger is in its touch during a frame, from coming down to being lifted.")
      .Constant("Began", TouchPhase::Began)
      .Constant("Moved", TouchPhase::Moved)
      .Constant("Stationary", TouchPhase::Stationary)
      .Constant("Ended", TouchPhase::Ended)
      .Constant("Canceled", TouchPhase::Canceled);
}
OSTRADA_REGISTER_ENGINE(TouchPhase);

// Every field is read-only to scripts, since a touch is a report of the frame and changing it
// would move no finger.
void Describe(TypeBuilder<Touch>& type) {
  type.About("One finger on the screen in one frame.")
      .ReadOnly("fingerId", &Touch::fingerId)
      .ReadOnly("position", &Touch::position)
      .Note("In pixels from the screen's lower left corner.")
      .ReadOnly("deltaPosition", &Touch::deltaPosition)
      .Note("In pixels, since the frame before.")
      .ReadOnly("phase", &Touch::phase);
}
OSTRADA_REGISTER_ENGINE(Touch);

void Describe(TypeBuilder<Input>& type) {
  // Parameters and Note apply to the member named just before them. The mouse position is widened
  // to a Vector3 for scripts, while C++ callers get a Vector2.
  type.About("The keys, the mouse and the fingers as they are in this frame; a press and its release never share one.")
      .StaticMethod("GetKey", Input::GetKey)
      .Parameters("key")
      .Note("Whether it is held.")
      .StaticMethod("GetKeyDown", Input::GetKeyDown)
      .Parameters("key")
      .Note("Whether it went down in this frame.")
      .StaticMethod("GetKeyUp", Input::GetKeyUp)
      .Parameters("key")
      .Note("Whether it came up in this frame.")
      .StaticMethod("GetMouseButton", Input::GetMouseButton)
      .Parameters("button")
      .Note("0 is the left button, 1 the right, 2 the middle; another raises \"there is no mouse button …\".")
      .StaticMethod("GetMouseButtonDown", Input::GetMouseButtonDown)
      .Parameters("button")
      .StaticMethod("GetMouseButtonUp", Input::GetMouseButtonUp)
      .Parameters("button")
      .StaticProperty("mousePosition", [] { return Vector3(Input::MousePosition(), 0); })
      .Note("In pixels from the screen's lower left corner; z is 0. The first finger moves it too.")
      .StaticProperty("mouseScrollDelta", Input::MouseScrollDelta)
      .Note("The wheel's notches in this frame; y is the usual wheel.")
      .StaticMethod("GetButton", Input::GetButton)
      .Parameters("name")
      .Note("Only \"Fire1\": the left control key or the left mouse button. Another name raises.")
      .StaticMethod("GetButtonDown", Input::GetButtonDown)
      .Parameters("name")
      .StaticMethod("GetButtonUp", Input::GetButtonUp)
      .Parameters("name")
      .StaticMethod("GetAxis", Input::GetAxis)
      .Parameters("name")
      .Note(
          "\"Horizontal\", \"Vertical\": arrows and W A S D, -1 to 1, eased. \"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\": 0.1 a pixel or notch this frame. Others raise.")
      .StaticMethod("GetAxisRaw", Input::GetAxisRaw)
      .Parameters("name")
      .Note("As GetAxis, but the keys' axes jump to -1, 0 or 1 without easing.")
      .StaticProperty("touches", Input::Touches)
      .Note("In the order the fingers came down; a finger that was lifted is still there in that frame.")
      .StaticProperty("touchCount", Input::TouchCount)
      .StaticMethod("GetTouch", Input::GetTouch)
      .Parameters("index")
      .Note("From 0, as in touches; beyond them it raises \"there is no touch … of …\".");
}
OSTRADA_REGISTER_ENGINE(Input);

}  // namespace ostrada

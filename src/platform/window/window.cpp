#include "platform/window/window.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/error.h"

namespace ostrada {
namespace {

constexpr std::uint64_t kMebibyte = 1024 * 1024;

/// The software rasteriser reserves much address space, for a thread on each core, and ends the process when the
/// system refuses it some, at the context's creation or at any frame: with less than this left, no context is asked
/// for. Measured on 15 cores: a drawn run of the sample took 3.7 GB at its peak, and one limited to any of 0.4, 0.8,
/// 1.3 and 3 GB ended by a fault.
constexpr std::uint64_t kRoomToDraw = 4096 * kMebibyte;

void CheckRoomToDraw() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  std::uint64_t pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%" SCNu64, &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  const std::uint64_t used = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t left = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
  if (left < kRoomToDraw) {
    throw Refused(
        "the system refused the room to draw: it leaves {} MiB of address space, and drawing takes {} MiB; "
        "--no-draw runs without it",
        left / kMebibyte, kRoomToDraw / kMebibyte);
  }
}

bool StartVideo(const char* drivers) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool StartOnDisplay() {
  if ((std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && StartVideo("x11,wayland")) return true;
  Log::Info("There is no display: drawing off screen");
  return false;
}

#if defined(__SANITIZE_ADDRESS__)
/// Keeps every library loaded so far, the graphics driver among them, in memory until the process ends. Closing the
/// context unloads the driver, and a leak checker could then no longer name the driver's own allocations, which it
/// must, to tell them from ours.
void KeepLibrariesLoaded() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* library, std::size_t, void* names) {
        if (*library->dlpi_name) static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

KeyCode KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    default:
      return key < static_cast<int>(KeyCode::UpArrow) ? static_cast<KeyCode>(key) : KeyCode::None;
  }
}

KeyCode KeyOfButton(int button) {
  if (button == SDL_BUTTON_LEFT) return KeyCode::Mouse0;
  if (button == SDL_BUTTON_RIGHT) return KeyCode::Mouse1;
  return button == SDL_BUTTON_MIDDLE ? KeyCode::Mouse2 : KeyCode::None;
}

}  // namespace

Window::Window(const std::string& title, int width, int height, bool visible) : width_(width), height_(height) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // `Input` lets fingers and the mouse stand in for each other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The host handles SIGINT and SIGTERM, whatever the environment asks of the library.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  CheckRoomToDraw();
  visible_ = visible && StartOnDisplay();
  if (!visible_ && !StartVideo("offscreen")) throw Error("cannot draw off screen: {}", SDL_GetError());

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // The window only receives finished pictures.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string reason = SDL_GetError();
    Close();
    throw Error("cannot get an OpenGL ES 3.1 context ({}); --no-draw runs without one", reason);
  }
#if defined(__SANITIZE_ADDRESS__)
  KeepLibrariesLoaded();
#endif
  SDL_StopTextInput();  // Or an input method would swallow the letter keys.
}

Window::~Window() { Close(); }

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::TakeEvents(std::vector<WindowEvent>& events) {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (const std::optional<WindowEvent> translated = Translate(event)) events.push_back(*translated);
  }
}

std::optional<WindowEvent> Window::Translate(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return QuitEvent{};
  if (!visible_) return std::nullopt;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return KeyEvent{KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return KeyEvent{KeyOfButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN};
    case SDL_MOUSEMOTION:
      return MouseMoveEvent{Vector2(event.motion.x, height_ - 1 - event.motion.y)};
    case SDL_MOUSEWHEEL:
      return WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return TranslateFinger(event);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return FocusEvent{true};
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return FocusEvent{false};
      if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return std::nullopt;
      SDL_GetWindowSize(window_, &width_, &height_);
      return ResizeEvent{width_, height_};
    default:
      return std::nullopt;
  }
}

FingerEvent Window::TranslateFinger(const SDL_Event& event) {
  auto number = std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId);
  if (number == fingers_.end()) number = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
  if (number == fingers_.end()) number = fingers_.emplace(number);
  const bool down = event.type != SDL_FINGERUP;
  *number = down ? std::optional(event.tfinger.fingerId) : std::nullopt;
  const Vector2 position = Vector2(event.tfinger.x, 1 - event.tfinger.y) * Vector2(width_, height_);
  return {static_cast<int>(number - fingers_.begin()), position, down};
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::Resize(int width, int height) {
  if (visible_ && (width != width_ || height != height_)) SDL_SetWindowSize(window_, width, height);
}

void Window::SetKeepAwake(bool keep_awake) { keep_awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

std::string Window::ClipboardText() const {
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Window::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) throw Error("cannot write to the clipboard: {}", SDL_GetError());
}

}  // namespace ostrada

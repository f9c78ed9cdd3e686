#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/events.h"

struct SDL_Window;
union SDL_Event;

namespace ostrada {

/// A window with an OpenGL ES 3.1 context, which is current on the main thread for as long as the window exists.
class Window {
 public:
  /// One that is not `visible`, or finds no display, lies off screen. A failure to get a context is an error.
  Window(const std::string& title, int width, int height, bool visible);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  bool IsVisible() const { return visible_; }

  /// Appends what happened since the last call.
  void TakeEvents(std::vector<WindowEvent>& events);

  /// Shows what was copied to the window.
  void Present();

  void Resize(int width, int height);
  void SetKeepAwake(bool keep_awake);

  /// The system's clipboard, for a visible window.
  std::string ClipboardText() const;
  void SetClipboardText(const std::string& text);

 private:
  void Close();
  std::optional<WindowEvent> Translate(const SDL_Event& event);
  FingerEvent TranslateFinger(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool visible_ = false;
  int width_, height_;

  /// The system's name for the finger that has each number; a number is free again once its finger is lifted.
  std::vector<std::optional<std::int64_t>> fingers_;
};

}  // namespace ostrada

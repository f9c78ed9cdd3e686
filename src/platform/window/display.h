#pragma once

#include <optional>
#include <vector>

#include "platform/event.h"
#include "platform/render/gpu/gpu_device.h"
#include "platform/render/render_texture.h"
#include "platform/screen.h"
#include "platform/window/controls.h"
#include "platform/window/window.h"

namespace ostrada {

/// The singleton behind `Input` and `Screen`: the window, its graphics device and the picture that the frame is drawn
/// into. A run that draws nothing has neither window nor device. The application makes it first, so that it reads the
/// frame's input before anything asks for it.
class Display {
 public:
  Display();

  const Controls& GetControls() const { return controls_; }
  void Inject(const WindowEvent& event) { pending_.push_back(event); }

  /// Its size is the screen's.
  RenderTexture& Picture() const { return *picture_; }
  void Resize(int width, int height);

  int SleepTimeout() const { return sleep_timeout_; }
  void SetSleepTimeout(int timeout);

  /// Null when nothing is shown on a display.
  Window* VisibleWindow() { return window_ && window_->IsVisible() ? &*window_ : nullptr; }

  /// Shows the picture in the window. Only for a run that draws.
  void Present();

  /// Takes in the window's events, also outside the frame, which then reach the next frame's input. A close, from the
  /// window or injected, quits at once.
  void TakeEvents();

 private:
  void ReadEvents();

  std::optional<Window> window_;
  std::optional<GpuDevice> device_;
  Ref<RenderTexture> picture_;
  Controls controls_;
  std::vector<WindowEvent> pending_;
  int sleep_timeout_ = Screen::kSystemSleepTimeout;
  Subscription input_phase_;
};

}  // namespace ostrada

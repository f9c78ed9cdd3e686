/*
 * Runs the screen's side of a frame: the input phase gathers window and injected events, hands
 * them to the controls and settles the picture's size, and `Present` shows that picture.
 */
#include "platform/window/display.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr int kInitialWidth = 1280;
constexpr int kInitialHeight = 720;
constexpr int kDepthBits = 24;

}  // namespace

Display::Display()
    : picture_(Make<RenderTexture>(kInitialWidth, kInitialHeight, kDepthBits)),
      controls_(Application::IsMobilePlatform()),
      input_phase_(Application::On(FramePhase::Input).Subscribe([this] { ReadEvents(); })) {
  // The subscription already stands here, so a run without drawing still takes injected events and
  // advances its controls.
  if (!Application::Options().draw) return;
  window_.emplace("Ostrada", kInitialWidth, kInitialHeight, !Application::Options().headless);
  device_.emplace();
}

void Display::Resize(int width, int height) {
  picture_->SetWidth(std::clamp(width, 1, kMaxTextureSize));
  picture_->SetHeight(std::clamp(height, 1, kMaxTextureSize));
  // Reads the clamped size back from the picture, so a request for 0 by 720 asks the window for 1
  // by 720.
  if (window_) window_->Resize(picture_->Width(), picture_->Height());
}

void Display::SetSleepTimeout(int timeout) {
  sleep_timeout_ = timeout;
  if (window_) window_->SetKeepAwake(timeout == Screen::kNeverSleep);
}

void Display::Present() {
  if (!window_->IsVisible()) return device_->Flush();
  device_->CopyToWindow(picture_->Surface());
  window_->Present();
}

void Display::TakeEvents() {
  if (window_) window_->TakeEvents(pending_);
  const auto is_close = [](const WindowEvent& event) { return std::holds_alternative<QuitEvent>(event); };
  if (std::ranges::any_of(pending_, is_close)) Application::Quit();
}

void Display::ReadEvents() {
  TakeEvents();
  std::optional<ResizeEvent> last_size;  // A drag of the window's edge reports many.
  // The exchange empties `pending_` first, so an event injected during the loop waits for the next
  // read.
  for (const WindowEvent& event : std::exchange(pending_, {})) {
    if (const auto* size = std::get_if<ResizeEvent>(&event)) last_size = *size;
    if (const auto* focus = std::get_if<FocusEvent>(&event)) Application::SetFocused(focus->focused);
    controls_.Push(event);
  }
  if (last_size) Resize(last_size->width, last_size->height);
  // Follows every push, so that this frame can already apply them.
  controls_.Advance(Time::UnscaledDelta());
}

}  // namespace ostrada

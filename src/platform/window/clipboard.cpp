/*
 * Sends clipboard text to the visible window, or to a string held in the process when there is
 * none. Each call chooses anew, and nothing here carries text from one store to the other.
 */
#include "platform/clipboard.h"

#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {
namespace {

// Getter and setter reach one instance through `Singleton`, so a text set without a window can be
// read back.
struct OwnClipboard {
  std::string text;
};

}  // namespace

std::string Clipboard::GetText() {
  const Window* window = Singleton<Display>().VisibleWindow();
  return window ? window->ClipboardText() : Singleton<OwnClipboard>().text;
}

void Clipboard::SetText(const std::string& text) {
  if (Window* window = Singleton<Display>().VisibleWindow()) return window->SetClipboardText(text);
  Singleton<OwnClipboard>().text = text;
}

void Describe(TypeBuilder<Clipboard>& type) {
  type.About("The system's clipboard while the game has a window on a display, and otherwise one of its own.")
      .StaticMethod("GetText", Clipboard::GetText)
      .Note("Empty when it holds no text.")
      .StaticMethod("SetText", Clipboard::SetText)
      .Parameters("text");
}
OSTRADA_REGISTER_ENGINE(Clipboard);

}  // namespace ostrada

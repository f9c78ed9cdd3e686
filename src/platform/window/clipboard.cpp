#include "platform/clipboard.h"

#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {
namespace {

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
  type.StaticMethod("GetText", Clipboard::GetText).StaticMethod("SetText", Clipboard::SetText);
}
OSTRADA_REGISTER_ENGINE(Clipboard);

}  // namespace ostrada

#include "platform/screen.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {

int Screen::Width() { return Singleton<Display>().Picture().Width(); }
int Screen::Height() { return Singleton<Display>().Picture().Height(); }
void Screen::SetResolution(int width, int height) { Singleton<Display>().Resize(width, height); }

int Screen::SleepTimeout() { return Singleton<Display>().SleepTimeout(); }
void Screen::SetSleepTimeout(int timeout) { Singleton<Display>().SetSleepTimeout(timeout); }

Bitmap Screen::Capture() {
  if (!Application::Options().draw) throw Error("there is no picture of the screen: nothing is drawn in this run");
  Bitmap picture = Singleton<Display>().Picture().Read();
  picture.MakeOpaque();
  return picture;
}

void Describe(TypeBuilder<Screen>& type) {
  type.StaticProperty("width", Screen::Width)
      .StaticProperty("height", Screen::Height)
      .StaticProperty("sleepTimeout", Screen::SleepTimeout, Screen::SetSleepTimeout)
      .Constant("NeverSleep", Screen::kNeverSleep)
      .Constant("SystemSleepTimeout", Screen::kSystemSleepTimeout)
      .StaticMethod("SetResolution", Screen::SetResolution);
}
OSTRADA_REGISTER_ENGINE(Screen);

}  // namespace ostrada

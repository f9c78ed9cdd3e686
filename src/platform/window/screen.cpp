/*
 * Gives the size of the game's picture, its sleep setting and a capture of it, all by way of the
 * one Display, and describes the screen to scripts. No value is cached here, so a change made
 * through a setter is left to the Display to keep.
 */
#include "platform/screen.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {

// The size is that of the picture drawn into, not one asked of the window, so it also exists in a
// run without a window.
int Screen::Width() { return Singleton<Display>().Picture().Width(); }
int Screen::Height() { return Singleton<Display>().Picture().Height(); }
void Screen::SetResolution(int width, int height) { Singleton<Display>().Resize(width, height); }

int Screen::SleepTimeout() { return Singleton<Display>().SleepTimeout(); }
void Screen::SetSleepTimeout(int timeout) { Singleton<Display>().SetSleepTimeout(timeout); }

Bitmap Screen::Capture() {
  // Tested before the picture is read, because a run that does not draw has no pixels to give.
  if (!Application::Options().draw) throw Error("there is no picture of the screen: nothing is drawn in this run");
  Bitmap picture = Singleton<Display>().Picture().Read();
  // Changes only the local bitmap that is returned.
  picture.MakeOpaque();
  return picture;
}

void Describe(TypeBuilder<Screen>& type) {
  // Width and height get no setter, so scripts change the size through SetResolution, both at
  // once.
  type.About("What the game is shown on: the window, or a picture of the same size when there is none.")
      .StaticProperty("width", Screen::Width)
      .Note("In pixels, never 0, as height is.")
      .StaticProperty("height", Screen::Height)
      .StaticProperty("sleepTimeout", Screen::SleepTimeout, Screen::SetSleepTimeout)
      .Note("NeverSleep keeps the display awake while there is a window; any other value leaves that to the system.")
      .Constant("NeverSleep", Screen::kNeverSleep)
      .Constant("SystemSleepTimeout", Screen::kSystemSleepTimeout)
      .StaticMethod("SetResolution", Screen::SetResolution)
      .Parameters("width", "height")
      .Note("In pixels, each held to 1 to 8192; a window takes the new size too.");
}
OSTRADA_REGISTER_ENGINE(Screen);

}  // namespace ostrada

/*
 * Answers static calls by matching the class name first and then the method. Queries return a
 * value at once, while the methods in `kRequests` are logged, recorded and answered with an empty
 * result. Whatever matches nothing ends in the throw at the bottom, a known class with an unknown
 * method included.
 */
#include "desktop/services/desktop_android.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/application.h"
#include "platform/error.h"
#include "platform/settings.h"

namespace ostrada {
namespace {

constexpr std::string_view kRequests[] = {"InstallApk", "OpenWithURL", "JumpWeChat", "JumpWeChatServer"};

}  // namespace

AndroidBridge::Result DesktopAndroid::CallStatic(std::string_view class_name, std::string_view method,
                                                 const std::vector<std::string>& arguments) {
  if (failing_) throw Error("the Android side cannot be reached");
  if (class_name == "com.Gradle.DeviceIdUtils") {
    if (method == "getDeviceId") return Settings::Current().Text("device.id");
    if (method == "getMac") return Settings::Current().Text("device.macAddress");
    if (method == "IsLowPlatform") return Settings::Current().Flag("device.lowEnd");
  }
  if (class_name == "com.Gradle.AndroidUtil") {
    if (method == "getVersionCode") return Application::PackageVersionCode();
    if (std::ranges::count(kRequests, method) > 0) {
      Log::Info("a phone would now run {}({})", method, Log::Outside(fmt::format("{}", fmt::join(arguments, ", "))));
      // The arguments are copied and the method then put before them, so that OpenWithURL with one
      // address is kept as two strings, the name first.
      Request& request = requests_.emplace_back(arguments);
      request.emplace(request.begin(), method);
      return {};
    }
  }
  throw Error("the Android side has no method {}.{}", class_name, method);
}

}  // namespace ostrada

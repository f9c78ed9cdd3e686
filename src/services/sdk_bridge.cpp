#include "services/sdk_bridge.h"

#include "platform/android.h"
#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

AndroidBridge::Result CallUtil(std::string_view method, const std::vector<std::string>& arguments = {}) {
  return Singleton<AndroidBridge>().CallStatic("com.Gradle.AndroidUtil", method, arguments);
}

AndroidBridge::Result AskDevice(std::string_view method) {
  return Singleton<AndroidBridge>().CallStatic("com.Gradle.DeviceIdUtils", method, {});
}

}  // namespace

int SDKBridge::BundleVersion() { return std::get<int>(CallUtil("getVersionCode")); }
void SDKBridge::Install(const std::string& apk_path) { CallUtil("InstallApk", {apk_path}); }
void SDKBridge::OpenWithURL(const std::string& url) { CallUtil("OpenWithURL", {url}); }
void SDKBridge::JumpWeChat(const std::string& userName, const std::string& url) {
  CallUtil("JumpWeChat", {userName, url});
}
void SDKBridge::JumpWeChatServer(const std::string& userName, const std::string& url) {
  CallUtil("JumpWeChatServer", {userName, url});
}
std::string SDKBridge::getDeviceId() { return std::get<std::string>(AskDevice("getDeviceId")); }
std::string SDKBridge::getMacAddress() { return std::get<std::string>(AskDevice("getMac")); }
bool SDKBridge::IsLowPlatform() { return std::get<bool>(AskDevice("IsLowPlatform")); }

void Describe(TypeBuilder<SDKBridge>& type) {
  type.About(
          "Calls into the application's Android side: the package's version, installing a package, opening pages, the device.")
      .Constructor<>()
      .StaticMethod("BundleVersion", SDKBridge::BundleVersion)
      .Note("The installed package's version code: its manifest's versionCode.")
      .StaticMethod("Install", SDKBridge::Install)
      .Parameters("apk_path")
      .StaticMethod("OpenWithURL", SDKBridge::OpenWithURL)
      .Parameters("url")
      .StaticMethod("JumpWeChat", SDKBridge::JumpWeChat)
      .Parameters("userName", "url")
      .Note("Opens the messenger app at that user's page.")
      .StaticMethod("JumpWeChatServer", SDKBridge::JumpWeChatServer)
      .Parameters("userName", "url")
      .Note("Opens the messenger app at that service account.")
      .StaticMethod("getDeviceId", SDKBridge::getDeviceId)
      .StaticMethod("getMacAddress", SDKBridge::getMacAddress)
      .StaticMethod("IsLowPlatform", SDKBridge::IsLowPlatform)
      .Note("Whether the device is a low-end one.");
}
OSTRADA_REGISTER(SDKBridge);

}  // namespace ostrada

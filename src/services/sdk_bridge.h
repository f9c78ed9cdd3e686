#pragma once

#include <string>

namespace ostrada {

/// The calls into the application's Android side. A failure there is the caller's error. Main thread.
struct SDKBridge {
  /// The installed package's version code.
  static int BundleVersion();
  static void Install(const std::string& apk_path);
  static void OpenWithURL(const std::string& url);
  static void JumpWeChat(const std::string& userName, const std::string& url);
  static void JumpWeChatServer(const std::string& userName, const std::string& url);
  static std::string getDeviceId();
  static std::string getMacAddress();
  /// Whether this is a low-end device.
  static bool IsLowPlatform();
};

}  // namespace ostrada

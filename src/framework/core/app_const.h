#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/http.h"

namespace ostrada {

/// The game's configuration. What differs between deployments comes from the settings.
struct AppConst {
  enum class URLType { Android = 0, IOS = 1, Test = 2 };

  /// The sites that updates come from.
  enum class EnumHotSite {
    SITE_WEB_PORTAL = 1,
    SITE_KV = 2,
    SITE_TEST = 3,
    SITE_KV_ANDROID = 4,
    SITE_QN_IOS_APP_STORE = 5,
    SITE_QN_ANDROID_GOOGLE_PLAY = 6,
  };

  /// A resource version in four parts. It is no ordering: one is greater as soon as any one of its parts is, so two
  /// versions can each be greater than the other.
  struct ResVersion {
    /// Of three parts, the third also serves as the fourth; any count but three or four gives 1.0.0.0.
    explicit ResVersion(std::string_view text);

    bool operator==(const ResVersion&) const = default;
    bool operator>(const ResVersion& other) const;
    bool operator<(const ResVersion& other) const { return !(*this > other) && *this != other; }

    /// This version with its last part one higher.
    std::string NextVersion() const;

    int version = 1;
    int module_version = 0;
    int function_version = 0;
    int res_version = 0;
  };

  /// What the scripts set while the game runs.
  struct Variables {
    std::string UserId;
    int SocketPort = 0;
    std::string SocketAddress;
  };

  static constexpr bool DebugMode = false;
  static constexpr bool ExampleMode = true;
  static constexpr bool UpdateMode = false;
  static constexpr bool IsShowCode = false;
  static constexpr bool LuaByteMode = false;
  static constexpr bool LuaBundleMode = false;
  static constexpr int TimerInterval = 1;
  static constexpr int GameFrameRate = 60;
  static constexpr const char* AppName = "Tessaly";
  static constexpr const char* LuaTempDir = "Lua/";
  static constexpr const char* AppPrefix = "Tessaly_";
  static constexpr const char* AssetDir = "StreamingAssets";
  static constexpr const char* LuaPrefix = ".bytes";
  static constexpr const char* ResourceVersion = "1.0.0.0";
  static constexpr const char* WebPort = "8818";
  static constexpr bool IAPOpen = true;
  static constexpr bool IAPServer = false;
  static constexpr EnumHotSite siteId = EnumHotSite::SITE_QN_ANDROID_GOOGLE_PLAY;

  static Variables& Current();

  /// The extension of the framework's bundles, with its dot.
  static const std::string& ExtName();
  /// The scripts' bundle, in the package and in the data folder.
  static std::string LuaPackage() { return LuaPackageWith(ExtName()); }
  static std::string LuaPackageWith(const std::string& extension) { return "lua/lua" + extension; }
  static std::string FrameworkRoot();

  static const std::string& WebIP();
  /// The game server's host name.
  static std::string WebRealmName();
  /// The game server's default address, without a closing slash.
  static std::string HttpURL();
  static std::string HotUrl() { return HttpURL() + "/gameUpdate"; }
  /// The address of the version server's query.
  static std::string URLPath();
  static std::string URL() { return URLPath(); }
  static URLType GetRULType() { return URLType::Test; }
  /// Where statistics are posted, on the game server that the version server named.
  static std::string TongJiURL();

  /// Asks the version server for the game server's address, and then runs `action`; `VersionQuery` has the outcomes.
  /// With `show_message` and no network, nothing is sent.
  static void GetURL(std::function<void()> action, bool show_message, Http::ContinueHandler onError);

  static bool IsNewVersion(int old_version, int new_version) { return old_version < new_version; }
  static bool IsNewVersion(std::string_view old_version, std::string_view new_version);
};

}  // namespace ostrada

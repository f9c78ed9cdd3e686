/*
 * Supplies the game's configuration from three sources: constants fixed at compile time, addresses
 * looked up in the settings when they are asked for, and one shared set of variables that scripts
 * write. The host name is cut out of the game server's default address, while the version query
 * has a setting of its own. GetURL starts that query; the statistics address is built on what
 * URLManager holds, so it follows the server that the query named. ResVersion parses and compares
 * resource versions for IsNewVersion. The Describe functions publish the configuration and its
 * enumerations to scripts.
 */
#include "framework/core/app_const.h"

#include "framework/core/util.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/settings.h"
#include "platform/singleton.h"
#include "platform/text.h"
#include "services/http/url_manager.h"
#include "services/http/version_query.h"
#include "ui/views/message_view.h"

namespace ostrada {
namespace {

// Callers append paths that begin with "/", so a closing slash left in the setting would be
// doubled in the result.
std::string ServerAddress(std::string_view setting) {
  return std::string(WithoutSuffix(Settings::Current().Text(setting), "/"));
}

// The member is a template argument, so neither lambda has to capture anything. Both go through
// Current() when they run, which means that a script reads and writes the same object as the C++
// code, not a copy taken at registration.
template <auto member>
TypeBuilder<AppConst>& DescribeVariable(TypeBuilder<AppConst>& type, std::string_view name) {
  using Type = std::remove_reference_t<decltype(AppConst::Current().*member)>;
  return type.StaticProperty(
      name, [] { return AppConst::Current().*member; }, [](Type value) { AppConst::Current().*member = value; });
}

}  // namespace

// The defaults in the class stand until the count of parts is known to fit: "1.2" returns early
// and stays 1.0.0.0.
AppConst::ResVersion::ResVersion(std::string_view text) {
  const auto parts = Split(text, '.');
  if (parts.size() != 3 && parts.size() != 4) return;
  version = ParseInt(parts[0]);
  module_version = ParseInt(parts[1]);
  function_version = ParseInt(parts[2]);
  res_version = ParseInt(parts.back());
}

bool AppConst::ResVersion::operator>(const ResVersion& other) const {
  return version > other.version || module_version > other.module_version ||
         function_version > other.function_version || res_version > other.res_version;
}

// The last part is widened to 64 bits before the addition, so 2147483647 gives 2147483648 instead
// of overflowing an int.
std::string AppConst::ResVersion::NextVersion() const {
  return fmt::format("{}.{}.{}.{}", version, module_version, function_version, std::int64_t{res_version} + 1);
}

// One instance serves the whole process; a change made through the returned reference is seen by
// later callers.
AppConst::Variables& AppConst::Current() { return Singleton<Variables>(); }
const std::string& AppConst::ExtName() { return Settings::Current().Text("package.bundleExtension"); }
std::string AppConst::FrameworkRoot() { return Application::DataPath() + "/" + AppName; }
const std::string& AppConst::WebIP() { return Settings::Current().Text("servers.development"); }
std::string AppConst::HttpURL() { return ServerAddress("servers.game"); }
std::string AppConst::URLPath() { return ServerAddress("servers.version") + "/version/getVersionUrl"; }
// Built on URLManager's address rather than on HttpURL, so the result can change once GetURL has
// had its reply. Ask again instead of keeping the text.
std::string AppConst::TongJiURL() { return URLManager::Instance()->URL() + "/tongji/saveTongjiAccountRecord"; }

// Offline with show_message, it opens a message and returns: neither action nor onError runs, so a
// caller must not wait for one of them. Without show_message the network isn't checked here and
// the query is sent regardless.
void AppConst::GetURL(std::function<void()> action, bool show_message, Http::ContinueHandler onError) {
  if (show_message && !Util::NetAvailable()) return MessageView::CreateTranslated("Else_Ui1_84");
  // Captures the flag by value, because the query keeps this function and may call it after GetURL
  // has returned.
  const auto complain = [show_message] {
    if (show_message) MessageView::CreateTranslated("Else_Ui1_83");
  };
  VersionQuery::Send({.action = std::move(action), .onError = std::move(onError), .unusable = complain});
}

std::string AppConst::WebRealmName() {
  constexpr std::string_view kAfterScheme = "://";
  std::string host = HttpURL();
  // The scheme has to go first, since its own colon would otherwise end the second cut too early.
  if (const std::size_t scheme = host.find(kAfterScheme); scheme != host.npos)
    host.erase(0, scheme + kAfterScheme.size());
  // With neither a port nor a path, the search gives npos and substr keeps the whole text.
  return host.substr(0, host.find_first_of(":/"));
}

bool AppConst::IsNewVersion(std::string_view old_version, std::string_view new_version) {
  return ResVersion(new_version) > ResVersion(old_version);
}

// Parameters and Note belong to the entry just before them, so an entry must move together with
// the lines that follow it. Constants are handed over as values, the settings' addresses as
// functions. IsNewVersion has two overloads, and Pick selects which one each entry binds.
void Describe(TypeBuilder<AppConst>& type) {
  type.About(
          "The game's configuration: fixed constants, addresses from the settings, and the few values that scripts set.")
      .Constructor<>()
      .Constant("DebugMode", AppConst::DebugMode)
      .Constant("ExampleMode", AppConst::ExampleMode)
      .Constant("UpdateMode", AppConst::UpdateMode)
      .Constant("IsShowCode", AppConst::IsShowCode)
      .Constant("LuaByteMode", AppConst::LuaByteMode)
      .Constant("LuaBundleMode", AppConst::LuaBundleMode)
      .Constant("TimerInterval", AppConst::TimerInterval)
      .Constant("GameFrameRate", AppConst::GameFrameRate)
      .Constant("AppName", AppConst::AppName)
      .Constant("LuaTempDir", AppConst::LuaTempDir)
      .Constant("AppPrefix", AppConst::AppPrefix)
      .Constant("AssetDir", AppConst::AssetDir)
      .Constant("LuaPrefix", AppConst::LuaPrefix)
      .Constant("ResourceVersion", AppConst::ResourceVersion)
      .Constant("WebPort", AppConst::WebPort)
      .Constant("IAPOpen", AppConst::IAPOpen)
      .Constant("IAPServer", AppConst::IAPServer)
      .Constant("siteId", AppConst::siteId)
      .StaticProperty("ExtName", AppConst::ExtName)
      .Note("The framework's bundle files' extension, with its dot (\".bundle\"): the setting package.bundleExtension.")
      .StaticProperty("LuaPackage", AppConst::LuaPackage)
      .StaticProperty("FrameworkRoot", AppConst::FrameworkRoot)
      .StaticProperty("WebIP", AppConst::WebIP)
      .StaticProperty("WebRealmName", AppConst::WebRealmName)
      .Note("The host name of HttpURL, without scheme or port.")
      .StaticProperty("HttpURL", AppConst::HttpURL)
      .Note(
          "The game server's default address, the setting servers.game, without a closing \"/\"; URLManager.URL holds the one in use.")
      .StaticProperty("HotUrl", AppConst::HotUrl)
      .StaticProperty("URLPath", AppConst::URLPath)
      .Note("The version server's query address: the setting servers.version with \"/version/getVersionUrl\".")
      .StaticProperty("URL", AppConst::URL)
      .Note("The same as URLPath.")
      .StaticProperty("TongJiURL", AppConst::TongJiURL)
      .Note("Where statistics go: URLManager.URL with \"/tongji/saveTongjiAccountRecord\".")
      .StaticMethod("GetURL", AppConst::GetURL, Defaults(false, nullptr))
      .Parameters("action()", "show_message", "onError(statusCode, headers)")
      .Note(
          "Asks the version server in the background; when the reply names a server, sets URLManager.URL and runs action. One with \"error\" calls onError(0, {}).")
      .StaticMethod("GetRULType", AppConst::GetRULType)
      .Note("Always Test.")
      .StaticMethod("IsNewVersion", Pick<int, int>(AppConst::IsNewVersion))
      .Parameters("old", "new")
      .StaticMethod("IsNewVersion", Pick<std::string_view, std::string_view>(AppConst::IsNewVersion))
      .Parameters("old", "new")
      .Note(
          "True as soon as any one part of new is greater: 1.0.0.5 and 2.0.0.0 are each newer than the other. Not 3 or 4 parts reads as 1.0.0.0.");
  // These stand outside the chain because DescribeVariable is a free function that takes the
  // builder. It returns the builder too, which lets the last one carry a note.
  DescribeVariable<&AppConst::Variables::UserId>(type, "UserId");
  DescribeVariable<&AppConst::Variables::SocketPort>(type, "SocketPort");
  DescribeVariable<&AppConst::Variables::SocketAddress>(type, "SocketAddress")
      .Note("Where NetworkManager:SendConnect connects, at SocketPort: empty, and 0, until a script sets them.");
}
OSTRADA_REGISTER(AppConst);

void Describe(TypeBuilder<AppConst::URLType>& type) {
  using enum AppConst::URLType;
  type.About("The kind of address that the version server is asked for.")
      .Constant("Android", Android)
      .Constant("IOS", IOS)
      .Constant("Test", Test);
}
OSTRADA_REGISTER(AppConst::URLType);

void Describe(TypeBuilder<AppConst::EnumHotSite>& type) {
  using enum AppConst::EnumHotSite;
  type.About("The sites that game updates come from; AppConst.siteId names this build's.")
      .Constant("SITE_WEB_PORTAL", SITE_WEB_PORTAL)
      .Constant("SITE_KV", SITE_KV)
      .Constant("SITE_TEST", SITE_TEST)
      .Constant("SITE_KV_ANDROID", SITE_KV_ANDROID)
      .Constant("SITE_QN_IOS_APP_STORE", SITE_QN_IOS_APP_STORE)
      .Constant("SITE_QN_ANDROID_GOOGLE_PLAY", SITE_QN_ANDROID_GOOGLE_PLAY);
}
OSTRADA_REGISTER_AS("EnumHotSite", AppConst::EnumHotSite);

}  // namespace ostrada

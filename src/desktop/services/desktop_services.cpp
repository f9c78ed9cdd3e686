#include "desktop/services/desktop_services.h"

#include "desktop/loopback_server.h"
#include "desktop/services/desktop_analytics.h"
#include "desktop/services/desktop_android.h"
#include "desktop/services/desktop_browser.h"
#include "desktop/services/desktop_crash_reporter.h"
#include "desktop/services/desktop_mediation.h"
#include "desktop/services/desktop_mobile_ads.h"
#include "desktop/services/desktop_store.h"
#include "platform/application.h"
#include "platform/hash.h"
#include "platform/settings.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

template <class Service, class StandIn, class... Args>
void ProvideStandIn(Args... args) {
  const auto stand_in = std::make_shared<StandIn>(std::move(args)...);
  Provide<StandIn>(stand_in);
  Provide<Service>(stand_in);
}

// The server is made at the first empty setting and shared by the rest. If only "servers.game" is
// empty, one server starts and only that setting changes; if none is empty, no server starts.
void ServeUnnamedServers(Settings& settings) {
  std::shared_ptr<LoopbackServer> server;
  for (const char* name : {"servers.version", "servers.game", "servers.geolocation"}) {
    if (!settings.Text(name).empty()) continue;
    if (!server) server = std::make_shared<LoopbackServer>(Application::DataPath() + "/adverts");
    settings.SetText(name, server->Address());
  }
  if (server) Provide<LoopbackServer>(server);
}

}  // namespace

void ProvideOutsideServices() {
  Settings& settings = Settings::Current();
  ServeUnnamedServers(settings);
  ProvideStandIn<AndroidBridge, DesktopAndroid>();
  // The service receives the MD5 digest as hex text, not the device id itself.
  ProvideStandIn<AnalyticsService, DesktopAnalytics>(ToHex(Md5(AsBytes(settings.Text("device.id")))));
  ProvideStandIn<CrashReporter, DesktopCrashReporter>(Application::PersistentDataPath() + "/crash_report.txt");
  ProvideStandIn<MobileAdsService, DesktopMobileAds>();
  ProvideStandIn<Mediation::Service, DesktopMediation>();
  ProvideStandIn<Store, DesktopStore>();
  ProvideStandIn<Browser, DesktopBrowser>(Application::Options().headless ? "" : "xdg-open");
}

}  // namespace ostrada

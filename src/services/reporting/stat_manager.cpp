#include "services/reporting/stat_manager.h"

#include <nlohmann/json.hpp>

#include "framework/core/app_const.h"
#include "platform/analytics.h"
#include "platform/assets.h"
#include "platform/describe.h"
#include "platform/json.h"
#include "platform/singleton.h"
#include "services/http/http_client.h"

namespace ostrada {

StatManager::StatManager()
    : table_(Resources::Load<Stat>("Stat/StatConfig")), mac_(Singleton<AnalyticsService>().DeviceId()) {
  Log::Info("mac{}", mac_);
}

std::shared_ptr<StatManager> StatManager::Instance() { return SharedSingleton<StatManager>(); }

std::optional<StatData> StatManager::Get(std::string_view code) const {
  if (!table_) return std::nullopt;
  const auto entry = std::ranges::find(table_->data, code, &StatData::code);
  return entry == table_->data.end() ? std::nullopt : std::optional(*entry);
}

void StatManager::SendEvent(const std::string& code, int adPlace) const {
  if (!Get(code)) return;
  HttpClient::RunThread({.url = AppConst::TongJiURL(), .data = StatRequest{mac_, code, adPlace}.ToJson()});
}

std::string StatManager::StatRequest::ToJson() const {
  return Json{{"mac", mac}, {"code", code}, {"adplace", adplace}}.dump();
}

void Describe(TypeBuilder<StatData>& type) {
  type.About("One statistics event of the table \"Stat/StatConfig\", by its code.")
      .Field("code", &StatData::code)
      .Field("alias", &StatData::alias)
      .Field("eventId", &StatData::eventId);
}
OSTRADA_REGISTER(StatData);

void Describe(TypeBuilder<Stat>& type) {
  type.About("The built-in table \"Stat/StatConfig\" of the statistics events that are sent at all.")
      .Base<Object>()
      .Field("data", &Stat::data);
}
OSTRADA_REGISTER(Stat);

void Describe(TypeBuilder<StatManager>& type) {
  type.About("Posts statistics events to the game server, without waiting for the reply.")
      .Constructor()
      .StaticProperty("Instance", &StatManager::Instance)
      .Method("Get", &StatManager::Get)
      .Parameters("code")
      .Note("The first entry of \"Stat/StatConfig\" with that code; nil when there is none.")
      .Method("SendEvent", &StatManager::SendEvent, Defaults(0))
      .Parameters("code", "adPlace")
      .Note("Only a code that Get finds is sent, to AppConst.TongJiURL. adPlace is the advert placement, 0 for none.");
}
OSTRADA_REGISTER(StatManager);

}  // namespace ostrada

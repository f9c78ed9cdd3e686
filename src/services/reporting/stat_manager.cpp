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
  type.Field("code", &StatData::code).Field("alias", &StatData::alias).Field("eventId", &StatData::eventId);
}
OSTRADA_REGISTER(StatData);

void Describe(TypeBuilder<Stat>& type) { type.Base<Object>().Field("data", &Stat::data); }
OSTRADA_REGISTER(Stat);

void Describe(TypeBuilder<StatManager>& type) {
  type.Constructor()
      .StaticProperty("Instance", &StatManager::Instance)
      .Method("Get", &StatManager::Get)
      .Method("SendEvent", &StatManager::SendEvent, Defaults(0));
}
OSTRADA_REGISTER(StatManager);

}  // namespace ostrada

#include "adverts/qn_ip_check.h"

#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/web_request.h"
#include "services/qn_log.h"

namespace ostrada {

QNIPCheck::QNIPCheck() : m_bIsChina(Application::Options().language == SystemLanguage::Chinese) {
  QNLog::log("{}", m_bIsChina ? "设备语言为中文" : "设备语言非中文");
}

Routine QNIPCheck::getIPInfoByWeb() {
  QNLog::log("检查终端IP地理位置：");
  WebRequest request(fmt::format("{}/json", WithoutSuffix(Settings::Current().Text("servers.geolocation"), "/")),
                     WebRequest::ServerOnly{Http::TextReplyLimit()});
  while (!request.IsDone()) co_await NextFrame();
  if (request.ErrorText().empty()) {
    ReadAnswer(AsText(request.Data()));
  } else {
    QNLog::log("Failed to detect IP location: {}", Log::Outside(request.ErrorText()));
  }
}

void QNIPCheck::ReadAnswer(std::string_view text) {
  QNLog::log("位置信息应答：{}", Log::Outside(text));
  Json answer;
  try {
    answer = ParseJson(text, "the geolocation answer");
  } catch (const Error& error) {
    QNLog::log("{}", Log::Outside(error.what()));
  }
  if (!answer.is_object()) return;

  if (TextMember(answer, "status") == "success") m_bChecked = true;
  m_bIsChina = TextMember(answer, "country") == "China" || TextMember(answer, "region").find("China") != text.npos;
  QNLog::log("{}", m_bIsChina ? "用户位于中国大陆" : "用户位于境外地区");
}

void Describe(TypeBuilder<QNSingleton<QNIPCheck>>& type) {
  type.About("The one QNIPCheck of the run.")
      .StaticProperty("Instance", SharedSingleton<QNIPCheck>)
      .Note("Made on first use, when it guesses by the device's language.");
}
OSTRADA_REGISTER_AS("QNSingleton_qn_QNIPCheck", QNSingleton<QNIPCheck>);

void Describe(TypeBuilder<QNIPCheck>& type) {
  type.About(
          "Decides whether the player is in mainland China: first by the device's language, then by asking a geolocation service.")
      .Base<QNSingleton<QNIPCheck>>()
      .Method("isChecked", &QNIPCheck::isChecked)
      .Note("Whether the geolocation service has answered with \"success\".")
      .Method("isChina", &QNIPCheck::isChina)
      .Note("The guess by the device's language (simplified Chinese, not traditional) until the service has answered.")
      .Method("getIPInfoByWeb", &QNIPCheck::getIPInfoByWeb)
      .Note("The query, for Engine.StartRoutine to run across frames; one that fails changes nothing.");
}
OSTRADA_REGISTER(QNIPCheck);

}  // namespace ostrada

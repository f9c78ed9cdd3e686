#include "services/http/version_query.h"

#include <nlohmann/json.hpp>

#include "framework/core/app_const.h"
#include "platform/json.h"
#include "platform/main_thread.h"
#include "platform/text.h"
#include "services/http/http_client.h"
#include "services/http/url_manager.h"
#include "services/sdk_bridge.h"

namespace ostrada {
namespace {

void Accept(const ResponseMessage& response, const std::function<void()>& action) {
  Log::Info("code = {} data = {} msg = {}", response.code, Log::Outside(response.data.url), Log::Outside(response.msg));
  if (!response.NamesServer()) return;
  Log::Info("{}", Log::Outside(response.data.url));
  URLManager::Instance()->SetURL(response.data.url);
  if (!action) return;
  Log::Info("action");
  action();
}

/// False when the reply is of no use.
bool TryAccept(const std::string& reply, const std::function<void()>& action) {
  if (!reply.starts_with('{')) return false;
  try {
    Accept(ResponseMessage::Parse(reply), action);
    return true;
  } catch (const std::exception& error) {
    Log::Error("{}", Log::Outside(Log::Reason(error)));
    return false;
  }
}

void HandleReply(const VersionQuery::Outcomes& outcomes, const std::string& reply) {
  const std::size_t error_at = reply.find("error");
  const bool failed = error_at != reply.npos;
  Log::Info("{}", Log::Outside(reply));
  Log::Info("{}{}", failed ? static_cast<int>(Utf16Length(reply.substr(0, error_at))) : -1,
            Log::Flag(outcomes.onError != nullptr));
  if (failed) {
    if (!outcomes.onError) return;
    Log::Info("error 111");
    outcomes.onError(0, {});
  } else if (!TryAccept(reply, outcomes.action) && outcomes.unusable) {
    outcomes.unusable();
  }
}

}  // namespace

std::string URLRequestData::ToJson() const { return Json{{"type", type}, {"version", version}}.dump(); }

ResponseMessage ResponseMessage::Parse(std::string_view text) {
  const Json reply = ParseJson(text, "the version server's reply");
  if (!reply.is_object()) throw Error("the version server's reply is not a JSON object");
  ResponseMessage response{.code = IntMember(reply, "code"), .msg = TextMember(reply, "msg")};
  if (const auto data = reply.find("data"); data != reply.end()) {
    response.data = {IntMember(*data, "id"), IntMember(*data, "type"), TextMember(*data, "version"),
                     TextMember(*data, "url")};
  }
  return response;
}

std::string VersionQuery::Begin() {
  const URLRequestData request{static_cast<int>(AppConst::GetRULType()), std::to_string(SDKBridge::BundleVersion())};
  std::string body = request.ToJson();
  URLManager::Instance()->SetURL(AppConst::HttpURL());
  Log::Info("{} = {}", AppConst::URL(), body);
  return body;
}

void VersionQuery::Send(Outcomes outcomes) {
  HttpClient::PostWebRequest(AppConst::URL(), Begin(), OnMainThread(HandleReply, std::move(outcomes)), nullptr);
}

}  // namespace ostrada

// What the version server and the geolocation service answer, as the game asks them: through the real HTTP client,
// from the loopback server. The first byte chooses the status; the rest is the body. Every reply ends in one of the
// query's outcomes or in none, without an uncaught error, and the game server's address is only taken from a reply
// that names it.

#include <atomic>

#include "desktop/loopback_server.h"
#include "framework/core/app_const.h"
#include "fuzz/fuzz_game.h"
#include "fuzz/fuzz_input.h"
#include "platform/application.h"
#include "platform/singleton.h"
#include "platform/thread_pool.h"
#include "services/http/url_manager.h"
#include "services/http/version_query.h"
#include "support/wait.h"

using namespace ostrada;

namespace {

constexpr int kStatuses[] = {200, 200, 200, 500, 404, 302, 204};

/// Waits for the requests made so far, which then have run one after another.
void FinishRequests() {
  std::atomic<bool> finished = false;
  Application::Workers().Queue([&](std::stop_token) { finished = true; });
  Require(Eventually([&] { return finished.load(); }), "the version server's reply arrives");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game& game = FuzzGame();
  LoopbackServer& server = Singleton<LoopbackServer>();
  Application::Workers().SetMaxThreads(1);
  game.Lua("check = qn.QNIPCheck.Instance");

  FuzzInput input(data, size);
  const LoopbackServer::Reply reply{std::string(AsText(ByteView(data, size)).substr(size ? 1 : 0)),
                                    kStatuses[input.Byte() % std::size(kStatuses)]};
  server.Answer("/version/getVersionUrl", reply);
  server.Answer("/json", reply);

  int outcomes = 0;
  bool named = false;
  URLManager::Instance()->SetURL("http://stale");
  VersionQuery::Send({.action = [&] { named = ++outcomes; },
                      .onError = [&](int, const auto&) { ++outcomes; },
                      .unusable = [&] { ++outcomes; }});
  const auto query = game.Lua<RoutineHandle>("return Engine.StartRoutine(check:getIPInfoByWeb())");
  FinishRequests();
  Require(game.RunUntil([&] { return !query.IsRunning(); }), "the geolocation query ends");
  game.RunFrames(1);

  Require(outcomes <= 1, "a reply has one outcome at most");
  Require(named || URLManager::Instance()->URL() == AppConst::HttpURL(),
          "the game server's address is the default unless a reply names another");
  Require(game.TakeUncaught().empty(), "no reply raises an uncaught error");
  return 0;
}

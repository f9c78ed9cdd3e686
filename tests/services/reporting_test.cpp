/*
 * Runs scripts and native calls against the reporting services: stat events posted to a loopback
 * game server, analytics calls that end as log lines, and uncaught errors kept in a text file. The
 * fixture supplies the stat table, so a code's presence there decides whether an event is posted.
 */
#include "platform/crash_reporter.h"
#include "platform/files.h"
#include "platform/thread_pool.h"
#include "services/http/url_manager.h"
#include "support/service_test.h"

namespace ostrada {
namespace {

class ReportingTest : public ServiceTest {
 protected:
  // The code "start" is there twice on purpose: a lookup must give the first row, alias "first".
  ReportingTest()
      : ServiceTest({.files = {{"Assets/Resources/Stat/StatConfig.asset", R"({"type": "Stat", "data": [
                       {"code": "start", "alias": "first"}, {"code": "start", "alias": "second"}, {"code": "ad"}]})"}}}) {
  }
};

TEST_F(ReportingTest, OnlyTheCodesInTheTableArePostedToTheGameServer) {
  // With a single worker the posts go out one after another, so posted()[0] is surely "start" and
  // posted()[1] "ad".
  Application::Workers().SetMaxThreads(1);
  LoopbackServer game_server;
  URLManager::Instance()->SetURL(game_server.Address());
  Lua(R"(local stats = Data.StatManager.Instance
         assert(stats:Get("start").alias == "first" and stats:Get("Start") == nil)
         stats:SendEvent("Start", 1)
         stats:SendEvent("start", 0)
         stats:SendEvent("ad", 7))");

  const auto posted = [&] { return game_server.Requests("/tongji/saveTongjiAccountRecord"); };
  ASSERT_TRUE(Eventually([&] { return posted().size() >= 2; }));
  EXPECT_THAT(posted()[0].body, testing::MatchesRegex(R"(\{"mac":"[0-9a-f]{32}","code":"start","adplace":0\})"));
  EXPECT_THAT(posted()[1].body, testing::EndsWith(R"("code":"ad","adplace":7})"));
}

TEST_F(ReportingTest, ScriptsReachTheAnalyticsService) {
  Lua(R"(local profile = Engine.AnalyticsProfile.New()
         profile.age = 30
         TDGAProfileManager.Instance:onLogin("driver", profile)
         TDGAProfileManager.Instance:onCustomEvent("unpacked", 1.5, "完成")
         TDGAProfileManager.Instance:onPassLevel("driver", "one"))");
  EXPECT_EQ(Logged("analytics: login type=0 gender=0 age=30"), 1);
  EXPECT_EQ(Logged("analytics: event unpacked eventValue=1.5 事件描述=完成"), 1);
  // Three calls, two lines: onPassLevel adds none.
  EXPECT_EQ(Logged("analytics: "), 2);
}

TEST_F(ReportingTest, TheCrashReporterKeepsUncaughtErrorsOnceItsHandlerIsOn) {
  CrashReporter& reporter = Singleton<CrashReporter>();
  reporter.Init("account");
  Guard([] { throw Error("before"); });
  reporter.EnableExceptionHandler();
  Guard([] { throw Error("after"); });
  // Both errors count as uncaught, but the file holds just the one thrown after
  // EnableExceptionHandler.
  EXPECT_EQ(TakeUncaught().size(), 2u);
  EXPECT_EQ(Files::ReadText(DataFolder() + "/crash_report.txt"), "after\n\n");
}

}  // namespace
}  // namespace ostrada

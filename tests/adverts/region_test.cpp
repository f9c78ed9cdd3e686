/*
 * Runs the web query for the player's region as a script routine against a loopback server and
 * reads back two flags, isChecked and isChina. Before an answer has been read, isChina follows the
 * system language; a readable answer then replaces it. The table test keeps one game throughout,
 * so each row starts from the flags the previous row left.
 */
#include "platform/http.h"
#include "support/service_test.h"

namespace ostrada {
namespace {

class RegionTest : public ServiceTest {
 protected:
  using ServiceTest::ServiceTest;

  /// Runs the query from a script, and returns `isChecked` and `isChina`.
  std::string Query() {
    Lua("check = qn.QNIPCheck.Instance");
    const auto query = Lua<RoutineHandle>("return Engine.StartRoutine(check:getIPInfoByWeb())");
    EXPECT_TRUE(RunUntil([&] { return !query.IsRunning(); }));
    Lua("note(check:isChecked()) note(check:isChina())");
    return TakeNotes();
  }
};

TEST_F(RegionTest, EveryAnswerThatCanBeReadOverwritesTheDecision) {
  struct Case {
    LoopbackServer::Reply answer;
    const char* checked_and_china;
  };
  // The order of the rows matters. The fifth gives "false false" because its readable answer names
  // no place. The sixth gives "true true" through its region, although the country is France. The
  // eighth names China but exceeds the size limit, so the seventh row's "true false" stays.
  const Case in_turn[] = {
      {{R"({"status":"fail","country":"China"})"}, "false true"},
      {{"[]"}, "false true"},
      {{"{broken"}, "false true"},
      {{R"({"status":"success"})", 500}, "false true"},
      {{R"({"status":"fail"})"}, "false false"},
      {{R"({"status":"success","country":"France","region":"South China Sea"})"}, "true true"},
      {{R"({"country":"china","region":7})"}, "true false"},
      {{.body = R"({"status":"success","country":"China"})", .endless = true}, "true false"},
      {{"{\"status\":\"success\",\r\n\"country\":\"China\"}"}, "true true"},
  };
  for (const auto& [answer, expected] : in_turn) {
    server.Answer("/json", answer);
    EXPECT_EQ(Query(), expected) << answer.body;
  }
  EXPECT_EQ(Logged(fmt::format("Failed to detect IP location: The reply is too large: over {} bytes",
                               Http::TextReplyLimit())),
            1);
  EXPECT_EQ(Logged("\n\"country"), 0) << "the answer's line break is shown, not written";
  EXPECT_EQ(Logged("\\x0D\\x0A\"country"), 1);
}

TEST(Region, OnlySimplifiedChineseSuggestsTheMainland) {
  for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
    // A new game for each language, and no query is run, so the language alone gives the answer.
    Game game({.language = language});
    EXPECT_FALSE(game.Lua<bool>("return qn.QNIPCheck.Instance:isChina()"));
  }
}

class ChineseDeviceTest : public RegionTest {
 protected:
  ChineseDeviceTest() : RegionTest({.offline = true, .language = SystemLanguage::Chinese}) {}
};

TEST_F(ChineseDeviceTest, WithoutANetworkTheLanguageDecides) {
  EXPECT_EQ(Query(), "false true");
  EXPECT_THAT(LogText(), testing::HasSubstr("Failed to detect IP location: "));
  EXPECT_THAT(server.Requests("/json"), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrada

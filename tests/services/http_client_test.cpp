/*
 * Checks the HTTP client that scripts use, against a server on the loopback interface: delivery of
 * results, failures, cookies, quitting, the version query and the limits on replies held in
 * memory. Requests run on the application's workers, while callbacks wait for the main thread;
 * those of the plain calls also wait for a NetQueueMessage component, which hands them out one a
 * frame. Tests that depend on order therefore set the pool to one worker, let the requests finish,
 * and only then step frames.
 */
#include "services/http/http_client.h"

#include <array>
#include <future>
#include <limits>

#include <unistd.h>

#include "framework/core/app_const.h"
#include "platform/http.h"
#include "platform/network.h"
#include "platform/thread_pool.h"
#include "services/http/url_manager.h"
#include "services/http/version_query.h"
#include "support/loopback_listener.h"
#include "support/service_test.h"
#include "support/ui_game.h"
#include "ui/language/language_manager.h"
#include "ui/views/message_view.h"

namespace ostrada {
namespace {

class HttpClientTest : public ServiceTest {
 protected:
  HttpClientTest() {
    // The echo gives the method followed by the body, so a note such as "POST1" shows both how a
    // request was sent and what it carried.
    server.Route("/echo", [](const auto& request) { return LoopbackServer::Reply{request.method + request.body}; });
    Lua("server = '" + server.Address() + "'");
  }

  /// Waits for the requests made so far, which then have run one after another.
  static void FinishRequests() {
    // The queued task marks the end of the requests before it only if there is a single worker, so
    // a test calls UseOneWorker first; with more workers it could overtake them. No frame is run
    // here, so callbacks are still waiting afterwards.
    std::atomic<bool> finished = false;
    Application::Workers().Queue([&](std::stop_token) { finished = true; });
    ASSERT_TRUE(Eventually([&] { return finished.load(); }));
  }

  /// The text of the only one that has been opened.
  std::string AwaitMessageBox() {
    EXPECT_TRUE(RunUntil([] { return GameObject::Find("MessageView") != nullptr; }));
    // The log line is counted over the whole game: a second box, even one opened earlier, fails
    // the test.
    EXPECT_EQ(Logged("==========context = "), 1);
    return GameObject::Find("MessageView")->GetComponent<MessageView>()->textTips->text;
  }

  static void UseOneWorker() { Application::Workers().SetMaxThreads(1); }
  static void AddNetQueue() { GameObject::New("net")->AddComponent<NetQueueMessage>(); }
};

TEST_F(HttpClientTest, ResultsWaitForTheComponentAndThenArriveOneAFrameInOrder) {
  UseOneWorker();
  server.Answer("/empty", {});
  // Four requests: a POST, a GET with an empty reply, a GET without a callback, and a plain GET.
  // The POST returns an empty string at once, and its reply comes later through note.
  Lua(R"(assert(HttpClient.PostWebRequest(server .. "/echo", "货车", note) == "")
         HttpClient.GetWebRequest(server .. "/empty", note)
         HttpClient.GetWebRequest(server .. "/echo", nil)
         HttpClient.GetWebRequest(server .. "/echo", note))");
  FinishRequests();
  // All replies are in by now, but without the component no number of frames delivers them.
  RunFrames(3);
  EXPECT_EQ(TakeNotes(), "");

  AddNetQueue();
  // The last GET arrives in the second frame: neither the empty reply nor the request without a
  // callback takes up a frame of its own.
  for (const char* expected : {"POST货车", "GET", ""}) {
    RunFrames(1);
    EXPECT_EQ(TakeNotes(), expected);
  }
  // With one worker the requests arrive in the order of the calls, so index 1 is the GET without a
  // callback. The JSON content type is sent even with a GET.
  EXPECT_EQ(server.Requests("/echo").at(1).headers.at("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, AFailureReachesTheCallbackAsItsReply) {
  AddNetQueue();
  // The body never ends, so the request can finish only because the client stops at its limit.
  server.Answer("/flood", {.body = "{", .endless = true});
  for (const char* call : {"PostWebRequest(url, '{}', note)", "GetWebRequest(url, note)"}) {
    Lua(fmt::format("url = server .. '/flood' HttpClient.{}", call));
    // A failure comes through the same callback as a reply, as plain text; these strings are all
    // that a script has to tell them apart.
    EXPECT_EQ(AwaitNotes(1), fmt::format("The reply is too large: over {} bytes", Http::TextReplyLimit()));
    Lua(fmt::format("url = server .. '/missing' HttpClient.{}", call));
    EXPECT_EQ(AwaitNotes(1), "The remote server returned an error: (404)");
    Lua(fmt::format("url = 'file:///etc/passwd' HttpClient.{}", call));
    EXPECT_EQ(AwaitNotes(1), "The address is neither http nor https");
  }
}

TEST_F(HttpClientTest, OnlyPostsShareCookiesUntilTheyAreReset) {
  server.Answer("/login", {"ok", 200, {{"Set-Cookie", "session=1"}}});
  // The request is taken by value because operator[] adds a missing header as an empty one; a
  // request without a cookie is answered with "[]".
  server.Route("/who", [](auto request) { return LoopbackServer::Reply{"[" + request.headers["Cookie"] + "]"}; });
  // The login's cookie comes back with the next PostWebRequestEx only: the NCookie variant and the
  // GET send none. ResetCookie is called on a new client and still clears what the static calls
  // use, so the cookies belong to all clients together.
  Lua(R"(local who = server .. "/who"
         HttpClient.PostWebRequestEx(server .. "/login", "{}")
         note(HttpClient.PostWebRequestEx(who, "{}"))
         note(HttpClient.PostWebRequestNCookie(who, "{}"))
         note(HttpClient.GetWebRequestEx(who))
         HttpClient.New():ResetCookie()
         note(HttpClient.PostWebRequestEx(who, "{}")))");
  EXPECT_EQ(TakeNotes(), "[session=1] [] [] []");
}

// There is no NetQueueMessage here: these two kinds of callback need a frame but not the
// component, and one frame delivers all of them.
TEST_F(HttpClientTest, AScriptsCompletionAndContinueHandlerWaitForTheMainThread) {
  UseOneWorker();
  Lua(R"(HttpClient.PostWebRequest(server .. "/echo", "1", note, function(status) note(status) end)
         local request = require("HttpClient.HttpData").New()
         request.url, request.onCompelte = server .. "/echo", note
         HttpClient.RunGetThread(request))");
  FinishRequests();
  EXPECT_EQ(TakeNotes(), "");
  RunFrames(1);
  // The continue handler gets status 100 and runs before the completion of its own request.
  EXPECT_EQ(TakeNotes(), "100 POST1 GET");
}

TEST_F(HttpClientTest, ABurstIsDeliveredWholeAndQuittingDoesNotWaitForWhatIsInFlight) {
  Application::Workers().SetMaxThreads(50);
  AddNetQueue();
  // Each reply is "POST" and the number, so sub(5) leaves the number. 1 + 2 + ... + 100 = 5050,
  // which makes "all" appear once the whole burst has been added up.
  Lua(R"(sum = 0
         for i = 1, 100 do
           HttpClient.PostWebRequest(server .. "/echo", tostring(i), function(reply)
             sum = sum + reply:sub(5)
             if sum == 5050 then note("all") end
           end)
         end)");
  EXPECT_EQ(AwaitNotes(1), "all");

  // A GET would wait for 100 seconds.
  server.Hold("/echo");
  Lua("for i = 1, 100 do HttpClient.GetWebRequest(server .. '/echo', note) end");
  // The burst has left 100 requests in the server's list, so more than 100 means that at least one
  // of the held GETs has arrived and is in flight.
  ASSERT_TRUE(Eventually([&] { return server.Requests("/echo").size() > 100; }));
  const auto start = std::chrono::steady_clock::now();
  Quit();
  // The bound lies well under a GET's own waiting time, so a Quit that waited for a held request
  // would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(HttpClientTest, AQuitEndsARequestThatTheScriptWaitsForAsAFailure) {
  server.Hold("/echo");
  // These calls block the script until they return. The first one quits from its own continue
  // handler; the other two start when the application is already quitting and must end as
  // cancelled too, not hang on the held server.
  for (const char* wait : {
           // The continue handler runs while the request is under way.
           "HttpClient.PostWebRequestEx(server .. '/echo', '{}', function() Engine.Application.Quit() end)",
           "HttpClient.GetWebRequestEx(server .. '/echo')",
           "HttpClient.PostWebRequestNCookie(server .. '/echo', '{}')",
       }) {
    Lua(fmt::format("note({})", wait));
    EXPECT_EQ(TakeNotes(), "The request was cancelled") << wait;
    EXPECT_TRUE(Application::IsQuitting());
  }
}

TEST_F(HttpClientTest, TheVersionQueryTakesTheAddressOnlyFromASuccessfulReply) {
  struct Case {
    LoopbackServer::Reply reply;
    std::string outcome;
  };
  // An empty outcome means that none of the three callbacks ran. A msg alone is no failure, since
  // the last case has one and still reaches action, but "no error" goes to onError. A reply with
  // status 500 also gives onError 0, not 500, and text that is not complete JSON is unusable.
  const Case cases[] = {
      {{R"({"code":1,"data":{"id":"x","version":7,"url":"http://game"},"msg":null})"}, "action http://game"},
      {{R"({"code":1,"data":{"url":""}})"}, ""},
      {{R"({"code":1,"data":{"url":"file:///etc"}})"}, ""},
      {{R"({"code":1,"data":null})"}, ""},
      {{R"({"code":0,"data":{"url":"http://game"}})"}, ""},
      {{R"({"code":1,"data":{"url":"http://game"},"msg":"no error"})"}, "onError 0"},
      {{"", 500}, "onError 0"},
      {{"<html>"}, "unusable"},
      {{R"({"code":1,"data":{"url":"http://ga)"}, "unusable"},
      {{"{\"code\":1,\r\n\"msg\":\"\\r\\nFORGED\",\"data\":{\"url\":\"http://game\\nFORGED\"}}"},
       "action http://game\nFORGED"},
  };
  UseOneWorker();
  for (const auto& [reply, expected] : cases) {
    server.Answer("/version/getVersionUrl", reply);
    // A stale address is set first, so that a query that leaves it alone can be told from one that
    // resets it.
    URLManager::Instance()->SetURL("http://stale");
    std::string outcome;
    // The callbacks append to one string, so a second one running for the same reply would show.
    VersionQuery::Send({.action = [&] { outcome += "action " + URLManager::Instance()->URL(); },
                        .onError = [&](int status, const auto&) { outcome += fmt::format("onError {}", status); },
                        .unusable = [&] { outcome += "unusable"; }});
    FinishRequests();
    // The request is finished, but its outcome is held back until the main thread runs a frame.
    EXPECT_EQ(outcome, "") << "before the main thread's turn";
    RunFrames(1);
    EXPECT_EQ(outcome, expected) << reply.body;
    if (!expected.starts_with("action")) {
      // Whatever the reason for not taking an address, the built-in one is back in force and the
      // stale one is gone.
      EXPECT_EQ(URLManager::Instance()->URL(), AppConst::HttpURL()) << reply.body;
    }
  }
  EXPECT_EQ(server.Requests("/version/getVersionUrl").at(0).body, R"({"type":2,"version":"1"})");
  // The last case has a line break in the raw reply and more in its decoded strings. None may
  // reach the log as a real break, where it could pass for a line of its own; they are written as
  // \x0A.
  EXPECT_EQ(Logged("\nFORGED") + Logged("\n\"msg"), 0) << "the server's line breaks are shown, not written";
  EXPECT_GE(Logged("\\x0AFORGED"), 2);
}

TEST_F(HttpClientTest, ScriptsAskTheVersionServerAlsoWithoutANetworkUnlessTheyWantTheMessage) {
  StartUi(*this);
  // With true as the second argument no message box is wanted; the query still runs, and its
  // callback can read the addresses.
  Lua("Tessaly.AppConst.GetURL(function() note(Tessaly.AppConst.TongJiURL) end, true, nil)");
  EXPECT_EQ(AwaitNotes(1), server.Address() + "/tongji/saveTongjiAccountRecord");

  Network::SetReachable(false);
  Lua("Tessaly.AppConst.GetURL(nil, true, nil)");
  EXPECT_EQ(Logged("/version/getVersionUrl = "), 1);
  // With false the missing network is reported in the log and in a message box.
  Lua("Tessaly.AppConst.GetURL(nil, false, nil)");
  EXPECT_TRUE(RunUntil([&] { return Logged(Network::kUnreachable) == 1; }));
  EXPECT_EQ(AwaitMessageBox(), LanguageManager::Instance().GetItem("Else_Ui1_84")->en);
}

TEST_F(HttpClientTest, AnUnusableReplyOfTheVersionServerOpensTheMessageBoxOnlyWhenAsked) {
  StartUi(*this);
  server.Answer("/version/getVersionUrl", {"<html>"});
  // Both calls get the unusable reply. AwaitMessageBox accepts just one box, so the call with true
  // must not have opened another.
  Lua("Tessaly.AppConst.GetURL(nil, false, nil) Tessaly.AppConst.GetURL(nil, true, nil)");
  ASSERT_TRUE(RunUntil([&] { return Logged("<html>") == 2; }));
  EXPECT_EQ(AwaitMessageBox(), LanguageManager::Instance().GetItem("Else_Ui1_83")->en);
}

constexpr std::size_t kMebibyte = 1 << 20;

/// Four replies of a mebibyte less one byte fill what replies held in memory may take, and one is the most that one
/// reply may take.
class RepliesInMemory : public ServiceTest {
 protected:
  // 4194304 is four times 1048576, so one reply may take at most 1048576 bytes.
  RepliesInMemory() : ServiceTest({.settings = R"({"limits": {"repliesInMemory": 4194304}})"}) {
    Application::Workers().SetMaxThreads(1);  // one after another, so that which find no room is known
    const std::string almost_a_mebibyte(kMebibyte - 1, 'x');
    server.Answer("/plain", {almost_a_mebibyte});
    // A chunked reply announces no length, so its size is known only as it arrives.
    server.Answer("/chunked", {.body = almost_a_mebibyte, .chunked = true});
    // One byte more than a single reply may hold.
    server.Answer("/whole", {.body = std::string(kMebibyte + 1, 'x'), .chunked = true});
    // The global requests table keeps the requests, and with them their replies, alive until a
    // test drops it. outcomes notes the error or the length of each, and false for one that is not
    // done.
    Lua(R"(server = ')" + server.Address() + R"('
           function fetch(path) requests[#requests + 1] = Engine.WebRequest.New(server .. path) end
           function outcomes()
             for _, request in ipairs(requests) do note(request.isDone and (request.error or #request.text)) end
           end
           requests = {})");
  }
};

TEST_F(RepliesInMemory, ShareOneTotalUntilTheScriptHasThemOrDropsTheRequest) {
  // Two queued results and the first two fetches take 4 x 1048575 = 4194300 bytes. The 4 bytes
  // left are too few for the last two fetches, which fail.
  Lua(R"(for i = 1, 2 do HttpClient.GetWebRequest(server .. '/plain', function(reply) note(#reply) end) end
         for i = 1, 4 do fetch('/chunked') end)");
  // One worker runs the requests in order, so the last one being done means that all of them are.
  ASSERT_TRUE(RunUntil("requests[4].isDone"));
  Lua("outcomes()");
  const std::string no_room =
      "The reply is too large: the replies held in memory would take over 4194304 bytes (limits.repliesInMemory)";
  EXPECT_EQ(TakeNotes(), fmt::format("1048575 1048575 {0} {0}", no_room)) << "the two results wait for their callbacks";

  // The component hands the two waiting results to their callbacks, which frees their share.
  GameObject::New("net")->AddComponent<NetQueueMessage>();
  EXPECT_EQ(AwaitNotes(2), "1048575 1048575");
  // Collecting the dropped requests frees theirs. Four new replies fit only if all earlier bytes
  // have been given back.
  Lua("requests = {} collectgarbage() for i = 1, 4 do fetch('/plain') end");
  ASSERT_TRUE(RunUntil("requests[4].isDone"));
  Lua("outcomes()");
  EXPECT_EQ(TakeNotes(), "1048575 1048575 1048575 1048575");
}

TEST_F(RepliesInMemory, OneReplyTakesNoMoreThanAQuarterOfTheTotal) {
  // The first reply fails on its own size while the total is still free; the second shows that the
  // failed one has kept no room.
  Lua("fetch('/whole') fetch('/plain')");
  ASSERT_TRUE(RunUntil("requests[1].isDone and requests[2].isDone"));
  Lua("outcomes()");
  EXPECT_EQ(TakeNotes(),
            "The reply is too large: one reply held in memory may take at most 1048576 bytes (limits.repliesInMemory) "
            "1048575");
}

/// With the shipped settings a file held in memory, a server's or not, may take what one reply held in memory may take
/// of their total: one bound does not make the other one's number idle.
TEST(HttpClientLimits, ByDefaultAFileHeldInMemoryMayTakeOneRepliesShare) {
  const Game game;
  EXPECT_EQ(Http::DownloadInMemoryLimit(), Http::RepliesInMemory()->MostForOne());
}

/// A server that claims a length, sends three bytes, and then hangs up, or holds the connection until it ends.
class Boaster {
 public:
  // The default claim of 2^62 bytes is far more than will ever come. The task uses this object's
  // members through this, so a Boaster must stay where it was built.
  explicit Boaster(std::uint64_t claimed = std::uint64_t{1} << 62, bool hang_up = true) {
    reply_ = std::async(std::launch::async, [this, claimed, hang_up] {
      const int connection = listener_.Accept();
      ReadRequestHead(connection);
      SendAll(connection, fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\nabc", claimed));
      // Holding the connection keeps the request unfinished until the destructor gives the word.
      if (!hang_up) ending_.get_future().wait();
      close(connection);
    });
  }
  // This has to come before the members go: the future of std::async waits in its destructor for
  // the task, which may itself be waiting for ending_. reply_ is declared last and so destroyed
  // first, while the task can still use the listener and the promise.
  ~Boaster() { ending_.set_value(); }

  std::string Address() const { return fmt::format("http://{}:{}", listener_.Host(), listener_.Port()); }

 private:
  LoopbackListener listener_;
  std::promise<void> ending_;
  std::future<void> reply_;
};

/// What the total counts is what replies hold, not what their servers say will come: four servers that each claim
/// one reply's share and send little leave room for another reply.
TEST(HttpClientLimits, ServersThatClaimMuchAndSendLittleLeaveRoomForTheOtherReplies) {
  Game game({.settings = R"({"limits": {"repliesInMemory": 4194304}})"});
  GameObject::New("net")->AddComponent<NetQueueMessage>();
  LoopbackServer& server = Singleton<LoopbackServer>();
  server.Answer("/plain", {std::string((1 << 20) - 1, 'x')});
  // The elements are built in place, which the task's this pointer needs. The four claims of
  // 1048576 bytes add up to the whole total, so a count of claimed lengths would leave nothing.
  const std::array<Boaster, 4> boasters{Boaster(1 << 20, false), Boaster(1 << 20, false), Boaster(1 << 20, false),
                                        Boaster(1 << 20, false)};
  game.Lua("boasters = {}");
  for (const Boaster& boaster : boasters) {
    game.Lua(fmt::format("table.insert(boasters, Engine.WebRequest.New('{}'))", boaster.Address()));
  }
  // Progress above 0 shows that each server's first bytes have arrived, so the claims are known
  // before the other reply is asked for.
  ASSERT_TRUE(Eventually([&] {
    return game.Lua<bool>("for _, b in ipairs(boasters) do if b.progress == 0 then return false end end return true");
  }));
  game.Lua(fmt::format("HttpClient.GetWebRequest('{}/plain', function(reply) result = reply end)", server.Address()));
  ASSERT_TRUE(game.RunUntil("result"));
  // A failure arrives in result as text too; its first 100 characters are printed to show why the
  // length is wrong.
  EXPECT_EQ(game.Lua<int>("return #result"), (1 << 20) - 1) << game.Lua<std::string>("return result:sub(1, 100)");
  // The four requests must still be open, or the other reply could have used room that they had
  // given back.
  EXPECT_FALSE(game.Lua<bool>("for _, b in ipairs(boasters) do if b.isDone then return true end end return false"));
}

TEST(HttpClientLimits, AClaimedHugeLengthFailsTheRequestWhateverTheLimitsAllow) {
  // The claim of 2^62 is below this limit of 2^63 - 1, so the text limit alone would let it
  // through and something else has to refuse it. The first case raises the text limit only, the
  // second the total as well.
  constexpr auto kLargest = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::string limits;
    std::string failure;
  };
  for (const auto& [limits, failure] : {
           Case{fmt::format(R"({{"textReply": {}}})", kLargest), "The reply is too large"},
           Case{fmt::format(R"({{"textReply": {0}, "repliesInMemory": {0}}})", kLargest), "The reply is too large"},
       }) {
    Game game({.settings = fmt::format(R"({{"limits": {}}})", limits)});
    GameObject::New("net")->AddComponent<NetQueueMessage>();
    // Built after the game, so it is destroyed before it; it sends three bytes and hangs up.
    const Boaster server;
    game.Lua(fmt::format("HttpClient.GetWebRequest('{}', function(reply) result = reply end)", server.Address()));
    ASSERT_TRUE(game.RunUntil("result")) << limits;
    EXPECT_THAT(game.Lua<std::string>("return result"), testing::HasSubstr(failure)) << limits;
  }
}

}  // namespace
}  // namespace ostrada

/*
 * Checks the HTTP client against servers on the loopback range, so that a request is seen from
 * both ends: what the client returns or throws, and what the server received. FailureOf turns an
 * outcome into one string, which lets a test compare status and message together. Where a request
 * has to be caught waiting, the test holds back the answer and acts once the server has the
 * request. CookieSetter gives the cookie test many separate hosts, since cookies are kept by host.
 */
#include "platform/http.h"

#include <atomic>
#include <future>
#include <set>
#include <sstream>

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "desktop/loopback_server.h"
#include "platform/files.h"
#include "platform/network.h"
#include "platform/text.h"
#include "support/game.h"
#include "support/loopback_listener.h"
#include "support/temporary_folder.h"
#include "support/wait.h"

namespace ostrada {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The status and text of the failure of what `send` sends, or "no failure".
template <class Sending>
std::string FailureOf(const Sending& send) {
  // Http::Failure alone becomes text; another exception goes through to the test. Status 0 marks a
  // failure other than an error status from the server, as in "0 Timeout was reached".
  try {
    send();
    return "no failure";
  } catch (const Http::Failure& failure) {
    return fmt::format("{} {}", failure.Status(), failure.what());
  }
}

// A braced request picks this overload, because a template parameter cannot be deduced from
// braces. The lambda inside picks the template, so the two do not call each other in a circle.
std::string FailureOf(const Http::Request& request, std::stop_token stop = {}) {
  return FailureOf([&] { Http::Send(request, stop); });
}

TEST(Http, APostCarriesItsBytesAndHearsTheInterimResponse) {
  LoopbackServer server;
  server.Route("/echo", [](const auto& request) { return LoopbackServer::Reply{request.body, 201}; });
  // The length is given because the text holds a zero byte, at which a plain C string would end: 6
  // bytes for the two characters, 1 for the zero and 5 for "truck" make 12.
  const std::string body("货车\0truck", 12);
  std::vector<int> interim;

  const Http::Response response =
      Http::Send({.url = server.Address() + "/echo",
                  .body = body,
                  .content_type = "application/json",
                  .on_continue = [&](int status, const Http::Headers&) { interim.push_back(status); }});

  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.Text(), body);
  // One interim status, 100, and not the final 201, which comes with the response.
  EXPECT_THAT(interim, ElementsAre(100));
  EXPECT_EQ(server.Requests("/echo").at(0).headers.at("Content-Type"), "application/json");
}

TEST(Http, AFailureTellsAnErrorStatusFromAServerThatWasNotReached) {
  LoopbackServer server;
  server.Answer("/broken", {"a page", 503});
  EXPECT_EQ(FailureOf({server.Address() + "/broken"}), "503 The remote server returned an error: (503)");

  // The held answer outlasts the 20 ms, so the timeout is what ends this request.
  server.Hold("/json");
  EXPECT_EQ(FailureOf({.url = server.Address() + "/json", .timeout = 20ms}), "0 Timeout was reached");

  // This switch is static and outlives the request, so it is put back before the next check, which
  // expects a failed connection and not an unreachable network.
  Network::SetReachable(false);
  EXPECT_EQ(FailureOf({server.Address() + "/broken"}), "0 The network is unreachable");
  Network::SetReachable(true);

  server.Stop();
  EXPECT_EQ(FailureOf({server.Address() + "/json"}), "0 Couldn't connect to server");
}

TEST(Http, OnlyHttpIsSpokenAlsoAfterARedirect) {
  LoopbackServer server;
  const std::string file = "file://" + TestData("README.md");
  // The first redirect leaves HTTP for a local file that exists, so a client that followed it
  // would succeed. The second is a relative address, which has to be resolved against the
  // server's.
  server.Answer("/to-file", {"", 302, {{"Location", file}}});
  server.Answer("/to-json", {"moved", 302, {{"Location", "/json"}}});

  EXPECT_THAT(Http::Send({server.Address() + "/to-json"}).Text(), testing::StartsWith("{"));
  EXPECT_THAT(FailureOf({server.Address() + "/to-file"}), HasSubstr("Unsupported protocol"));
  // A bad address given directly fails with a message of its own, unlike one reached by a
  // redirect. "http" without the rest and an empty string count as bad too.
  for (const std::string& url : {file, std::string("ftp://127.0.0.1/"), std::string("http"), std::string()}) {
    EXPECT_THAT(FailureOf({url}), HasSubstr("neither http nor https")) << url;
  }
}

TEST(Http, AReplyIsTakenWholeUpToItsLimitAndFailsPastIt) {
  constexpr std::size_t kLimit = 3'000'000;
  std::string varied(kLimit, ' ');
  // 251 is prime, so the pattern does not line up with blocks whose size is a power of two. If a
  // block of 16,384 bytes were lost, what follows would be 69 places off in the pattern and the
  // comparison would fail.
  for (std::size_t i = 0; i < varied.size(); ++i) varied[i] = static_cast<char>(i % 251);
  LoopbackServer server;
  struct Case {
    LoopbackServer::Reply reply;
    std::string outcome;
  };
  const std::string too_large = "0 The reply is too large: over 3000000 bytes";
  // The limit itself is still allowed: 3,000,000 bytes pass and 3,000,001 fail. A chunked reply
  // does not announce its length, so its bytes have to be counted as they arrive, and an endless
  // one ends only when the client gives up.
  const Case cases[] = {
      {{varied}, "taken whole"},
      {{.body = varied, .chunked = true}, "taken whole"},  // in more than one block
      {{.body = "small", .chunked = true}, "taken whole"},
      {{varied + "x"}, too_large},
      {{.body = varied + "x", .chunked = true}, too_large},
      {{.body = "flood", .endless = true}, too_large},
      {{.body = "flood", .chunked = true, .endless = true}, too_large},
  };
  for (const auto& [reply, outcome] : cases) {
    server.Answer("/reply", reply);
    const Http::Request request{.url = server.Address() + "/reply", .reply_limit = kLimit};
    std::string seen = FailureOf(request);
    // FailureOf drops the response, so a request that succeeded is sent again for its text.
    if (seen == "no failure") seen = Http::Send(request).Text() == reply.body ? "taken whole" : "taken changed";
    EXPECT_EQ(seen, outcome) << reply.body.size() << (reply.chunked ? " chunked" : "")
                             << (reply.endless ? " endless" : "");
  }
}

TEST(Http, AStopEndsARequestThatWaits) {
  LoopbackServer server;
  server.Hold("/json");
  std::stop_source stop;
  auto failure =
      std::async(std::launch::async, [&] { return FailureOf({server.Address() + "/json"}, stop.get_token()); });
  // Without this wait the stop could come before the request is sent, and the test would not show
  // that a waiting request is ended.
  ASSERT_TRUE(Eventually([&] { return !server.Requests("/json").empty(); }));
  stop.request_stop();
  EXPECT_EQ(failure.get(), "0 The request was cancelled");
}

TEST(Http, ClosingTheWindowEndsARequestThatTheMainThreadWaitsFor) {
  Game game({.draw = true});
  LoopbackServer server;
  std::atomic<bool> given_up = false;
  // The handler runs while the main thread is inside SendUntilQuit, so the close event arrives in
  // the middle of the wait.
  server.Route("/silent", [&](const auto&) {
    SDL_Event close{.type = SDL_QUIT};
    SDL_PushEvent(&close);  // as the window's close button does while the request waits
    // The reply is held back until the client has given up, so the request cannot end by being
    // answered.
    EXPECT_TRUE(Eventually([&] { return given_up.load(); }));
    return LoopbackServer::Reply{"too late"};
  });
  EXPECT_EQ(FailureOf([&] { Http::SendUntilQuit({server.Address() + "/silent"}); }), "0 The request was cancelled");
  given_up = true;
  // The wait must not swallow the event: the application has to learn of it as well.
  EXPECT_TRUE(Application::IsQuitting());
}

TEST(Http, ARequestThatEndsLateDoesNotUndoTheCookiesOfOthers) {
  LoopbackServer server;
  // Sends the request's body back as its Set-Cookie header, so a test sets a cookie by posting it.
  server.Route("/set", [](const auto& request) {
    return LoopbackServer::Reply{"", 200, {{"Set-Cookie", request.body}}};
  });
  server.Answer("/slow", {"", 200, {{"Set-Cookie", "slow=1"}}});
  const auto cookies = std::make_shared<Http::CookieStore>();
  const auto post = [&](const char* path, const char* body) {
    Http::Send({.url = server.Address() + path, .body = body, .cookies = cookies});
  };
  post("/set", "session=old");
  post("/set", "gone=1");

  server.Hold("/slow");
  // This request leaves while the store holds session=old and gone=1. Before its reply comes, the
  // others replace the first and delete the second. The late reply may add slow=1 but must not
  // bring back the store as it was at the start.
  auto slow = std::async(std::launch::async, post, "/slow", "");
  ASSERT_TRUE(Eventually([&] { return !server.Requests("/slow").empty(); }));
  post("/set", "session=new");
  post("/set", "gone=; Max-Age=0");
  server.Release("/slow");
  slow.get();

  post("/json", "");
  const std::string sent = server.Requests("/json").at(0).headers.at("Cookie");
  // The whole header is compared, so a leftover "gone" or the old session would show. The order of
  // the two cookies is left open.
  EXPECT_THAT(sent, testing::AnyOf("session=new; slow=1", "slow=1; session=new"));
}

/// A host of its own on the loopback range, which answers `requests` requests, each with `per_reply` new cookies named
/// by the request's number, and keeps the cookies that each request carried.
class CookieSetter {
 public:
  // `requests` must be the number of requests that will really come: the thread waits in Accept
  // for that many, and the destructor waits for the thread.
  CookieSetter(std::uint32_t address, int requests, int per_reply = 50) : listener_(address) {
    serving_ = std::async(std::launch::async, [this, requests, per_reply] {
      for (int request = 0; request < requests; ++request) {
        const int connection = listener_.Accept();
        const std::string head = ReadRequestHead(connection);
        const std::size_t at = head.find("\r\nCookie: ");
        // "\r\nCookie: " has 10 characters, and the search for the line's end starts past its own
        // "\r\n". In "GET / HTTP/1.1\r\nCookie: a=1\r\n" `at` is 14, the value starts at 24 and
        // ends at 27, so 27 - 14 - 10 = 3 characters are taken.
        const std::string cookies = at == head.npos ? "" : head.substr(at + 10, head.find("\r\n", at + 2) - at - 10);
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n";
        for (int cookie = 0; cookie < per_reply; ++cookie)
          reply += fmt::format("Set-Cookie: c{}_{}=1\r\n", request, cookie);
        // The value alone has the largest size, so with its name the cookie is over it. The line
        // is left open here; the "\r\n\r\n" added on sending ends both it and the head.
        reply += fmt::format("Set-Cookie: large{}=", request) + std::string(Http::CookieStore::kLargestCookie, 'x');
        {
          // Before the reply, which lets the client go on and ask what this request carried.
          const std::scoped_lock lock(mutex_);
          carried_.push_back(cookies);
        }
        SendAll(connection, reply + "\r\n\r\n");
        close(connection);
      }
    });
  }

  std::string Address() const { return fmt::format("http://{}:{}/", listener_.Host(), listener_.Port()); }

  /// The names of the cookies that the last request carried.
  std::set<std::string> LastCarried() {
    // Call this after a request has been answered: carried_ must not be empty. A request without
    // cookies gives an empty set.
    const std::scoped_lock lock(mutex_);
    std::set<std::string> names;
    std::istringstream cookies(carried_.back());
    for (std::string cookie; std::getline(cookies, cookie, ';');)
      names.insert(std::string(Trim(cookie.substr(0, cookie.find('=')))));
    return names;
  }

 private:
  LoopbackListener listener_;
  std::mutex mutex_;
  std::vector<std::string> carried_;
  // Declared last and so destroyed first: the future's destructor waits for the thread, which
  // still uses the members above.
  std::future<void> serving_;
};

/// Each reply sets 50 cookies, the most that one reply may, and one that is too large to keep. A host keeps its newest
/// 50, and all hosts together their newest 3000, so that a request costs the same however many came before.
TEST(Http, TheCookieStoreKeepsTheNewestOfEachHostAndOfAllAsABrowserDoes) {
  const auto cookies = std::make_shared<Http::CookieStore>();
  const auto get = [&](const std::string& url) { Http::Send({.url = url, .cookies = cookies}); };
  const auto named = [](int request) {
    std::set<std::string> names;
    for (int cookie = 0; cookie < 50; ++cookie) names.insert(fmt::format("c{}_{}", request, cookie));
    return names;
  };
  constexpr int kRequests = 20;
  // 21 requests in the loop and one at the end make kRequests + 2. The loop's last, number 20,
  // carries what reply 19 set, hence named(kRequests - 1) below.
  CookieSetter first_host(0, kRequests + 2);
  for (int request = 0; request <= kRequests; ++request) get(first_host.Address());
  EXPECT_EQ(first_host.LastCarried(), named(kRequests - 1));

  // 60 hosts more, of 50 each: those of the first host, the oldest, make room.
  std::vector<std::unique_ptr<CookieSetter>> hosts;
  for (std::uint32_t host = 1; host <= 60; ++host) {
    // Host 1 is asked once more at the end. 61 hosts of 50 make 3050 cookies, so just the first
    // host's 50 must go, and host 1 still sends all of its own.
    hosts.push_back(std::make_unique<CookieSetter>(host, host == 1 ? 2 : 1));
    get(hosts.back()->Address());
  }
  get(hosts[0]->Address());
  get(first_host.Address());
  EXPECT_THAT(first_host.LastCarried(), IsEmpty());
  EXPECT_EQ(hosts[0]->LastCarried(), named(0));
}

TEST(Http, ADownloadReportsProgressAndIsWrittenWholeOrNotAtAll) {
  const Game game;
  const TemporaryFolder served, target;
  const std::string content(300'000, 'x');
  Files::Write(served / "public/video", content);
  Files::Write(served / "secret", "not served");
  LoopbackServer server(served / "public");
  const std::string url = server.Address() + "/adverts/video";

  // %2e%2e is an encoded "..", which would lead from the served folder up to "secret".
  EXPECT_THROW(Http::Download({server.Address() + "/adverts/%2e%2e/secret"}, target / "file"), Http::Failure);
  EXPECT_THROW(Http::Download({.url = url, .on_progress = [](auto...) { throw Error("no more"); }}, target / "file"),
               Error);
  // The refused download and the one broken off by its own callback leave neither the file nor a
  // partial one beside it.
  EXPECT_THAT(Files::List(target.Path()), IsEmpty());

  std::vector<std::pair<std::int64_t, std::int64_t>> reports;
  Http::Download({.url = url, .on_progress = [&](auto... report) { reports.emplace_back(report...); }},
                 target / "file");
  EXPECT_EQ(Files::ReadText(target / "file"), content);
  EXPECT_GT(reports.size(), 1u);
  EXPECT_THAT(reports.back(), testing::Pair(300'000, 300'000));
}

}  // namespace
}  // namespace ostrada

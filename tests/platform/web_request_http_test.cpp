/*
 * Runs web requests against a local test server and checks how each kind of outcome is reported,
 * and that a dropped request gives back its worker thread.
 */
#include "platform/thread_pool.h"
#include "platform/web_request.h"
#include "support/service_test.h"

namespace ostrada {
namespace {

using WebRequestOverHttp = ServiceTest;

TEST_F(WebRequestOverHttp, TellsAReplyAnErrorStatusAndAnAbsentServerApart) {
  // Joins the status, the connection flag and the body or error text into one string. A 404 is
  // still a reply, so its flag is false; without a server the status is 0.
  const auto outcome = [&](const char* path) {
    WebRequest request(server.Address() + path);
    EXPECT_FALSE(request.IsDone());
    EXPECT_TRUE(RunUntil([&] { return request.IsDone(); }));
    return fmt::format("{} {} {}{}", request.ResponseCode(), request.IsConnectionError(), AsText(request.Data()),
                       request.ErrorText());
  };
  server.Answer("/file", {"content"});
  EXPECT_EQ(outcome("/file"), "200 false content");
  EXPECT_EQ(outcome("/missing"), "404 false The remote server returned an error: (404)");
  server.Stop();
  EXPECT_EQ(outcome("/file"), "0 true Couldn't connect to server");
}

TEST_F(WebRequestOverHttp, DroppingOneFreesItsWorker) {
  // With a single worker, `next` can advance only once the abandoned request, whose reply is held
  // back, has let go of it.
  Application::Workers().SetMaxThreads(1);
  server.Hold("/slow");
  {
    const WebRequest abandoned(server.Address() + "/slow");
    ASSERT_TRUE(Eventually([&] { return !server.Requests("/slow").empty(); }));
    EXPECT_EQ(abandoned.Progress(), 0);
  }
  WebRequest next(server.Address() + "/json");
  EXPECT_TRUE(Eventually([&] { return next.Progress() == 1; })) << "progress is seen before it is polled as done";
}

}  // namespace
}  // namespace ostrada

/*
 * Runs one request as a packaged task on a worker, and leaves the main thread a future to poll.
 * Both constructors meet in `Start`, which gets the request and the function that sends it. The
 * task holds copies and shared state, not the object itself, so it may outlive the object that
 * started it.
 */
#include "platform/network/background_request.h"

#include "platform/application.h"
#include "platform/thread_pool.h"
#include "platform/time.h"

namespace ostrada::Http {

BackgroundRequest::BackgroundRequest(std::string url, std::size_t reply_limit) : start_frame_(Time::FrameCount()) {
  Start({.url = std::move(url), .reply_limit = reply_limit, .budget = RepliesInMemory()}, Send);
}

BackgroundRequest::BackgroundRequest(std::string url, const std::string& path, std::optional<std::size_t> reply_limit)
    : start_frame_(Time::FrameCount()) {
  Start({.url = std::move(url), .reply_limit = reply_limit}, [path](const Request& request, std::stop_token stop) {
    return Response{.status = Download(request, path, std::move(stop))};
  });
}

void BackgroundRequest::Start(Request request, std::function<Response(const Request&, std::stop_token)> send) {
  request.on_progress = [progress = progress_](std::int64_t received, std::int64_t expected) {
    if (expected > 0) *progress = static_cast<float>(received) / static_cast<float>(expected);
  };
  // Shared, as a packaged task cannot be copied. What `send` throws is kept in the future until
  // `Take`.
  const auto task = std::make_shared<std::packaged_task<Response(std::stop_token)>>(
      [request = std::move(request), send = std::move(send), abandon = abandon_](std::stop_token quit) {
        // Passes the pool's quit on, so that `send` has one token to watch.
        const std::stop_callback on_quit(quit, [&] { abandon.request_stop(); });
        return send(request, abandon.get_token());
      });
  response_ = task->get_future();
  Application::Workers().Queue([task](std::stop_token quit) { (*task)(quit); });
}

bool BackgroundRequest::IsDone() const {
  // Not to be asked after `Take`, which empties the future.
  return Time::FrameCount() > start_frame_ && response_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace ostrada::Http

#include "platform/network/background_request.h"

#include "platform/application.h"
#include "platform/thread_pool.h"
#include "platform/time.h"

namespace ostrada::Http {

BackgroundRequest::BackgroundRequest(std::string url, std::size_t reply_limit) : start_frame_(Time::FrameCount()) {
  const auto report = [progress = progress_](std::int64_t received, std::int64_t expected) {
    if (expected > 0) *progress = static_cast<float>(received) / static_cast<float>(expected);
  };
  const auto task = std::make_shared<std::packaged_task<Response(std::stop_token)>>(
      [request =
           Request{
               .url = std::move(url), .reply_limit = reply_limit, .budget = RepliesInMemory(), .on_progress = report},
       abandon = abandon_](std::stop_token quit) {
        const std::stop_callback on_quit(quit, [&] { abandon.request_stop(); });
        return Send(request, abandon.get_token());
      });
  response_ = task->get_future();
  Application::Workers().Queue([task](std::stop_token quit) { (*task)(quit); });
}

bool BackgroundRequest::IsDone() const {
  return Time::FrameCount() > start_frame_ && response_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace ostrada::Http

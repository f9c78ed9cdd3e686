#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <stop_token>

#include "platform/http.h"

namespace ostrada::Http {

/// A GET that runs on a worker while the main thread polls it. Dropping it ends the request, without waiting.
class BackgroundRequest {
 public:
  /// A reply longer than `reply_limit` bytes fails, and so does one that would take the replies held in memory past
  /// their total.
  BackgroundRequest(std::string url, std::size_t reply_limit);
  /// The reply goes into the file at `path`, as `Download` writes it; the response has no body.
  BackgroundRequest(std::string url, const std::string& path, std::optional<std::size_t> reply_limit);
  BackgroundRequest(const BackgroundRequest&) = delete;
  BackgroundRequest& operator=(const BackgroundRequest&) = delete;
  ~BackgroundRequest() { abandon_.request_stop(); }

  /// Never in the frame that started it.
  bool IsDone() const;

  /// From 0 to 1. It stays 0 when the server does not tell the length.
  float Progress() const { return *progress_; }

  /// Once, when it is done. Throws the request's `Failure`.
  Response Take() { return response_.get(); }

 private:
  /// Runs `send` on a worker, with a stop token that the quit and the drop both stop.
  void Start(Request request, std::function<Response(const Request&, std::stop_token)> send);

  std::int64_t start_frame_;
  std::stop_source abandon_;
  std::shared_ptr<std::atomic<float>> progress_ = std::make_shared<std::atomic<float>>(0);
  std::future<Response> response_;
};

}  // namespace ostrada::Http

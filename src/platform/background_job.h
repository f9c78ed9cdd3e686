#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>

namespace ostrada {
namespace detail {

class BackgroundJobCore {
 public:
  /// Never in the frame that started it. In a headless run always in the next one, so that the run repeats exactly.
  bool IsDone() const;

 protected:
  /// The work is dropped when the application ends before its turn.
  void Start(std::function<void()> work);

  std::future<void> finished_;

 private:
  std::int64_t start_frame_ = 0;
};

}  // namespace detail

/// Reading or decoding that the main thread hands to a loader thread and then polls. The work touches no engine object
/// and waits for nothing but the disk. Dropping the job does not wait for it.
template <class Result>
class BackgroundJob : public detail::BackgroundJobCore {
 public:
  explicit BackgroundJob(std::function<Result()> work) : result_(std::make_shared<std::unique_ptr<Result>>()) {
    Start([result = result_, work = std::move(work)] { *result = std::make_unique<Result>(work()); });
  }

  /// Once, when it is done. Raises what the work raised.
  Result Take() {
    finished_.get();
    return std::move(**result_);
  }

 private:
  std::shared_ptr<std::unique_ptr<Result>> result_;
};

}  // namespace ostrada

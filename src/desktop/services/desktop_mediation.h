#pragma once

#include "desktop/services/service_thread.h"
#include "platform/mediation.h"

namespace ostrada {

/// Stands in for the mediation advert service. Its videos are over as soon as they start. The public fields are for the
/// main thread, and take effect on the next start, load or show.
class DesktopMediation : public Mediation::Service {
 public:
  enum class Showing {
    Watched,
    WatchedTwice,  ///< The player also downloads the app, and takes the "watch again" video when it is allowed.
    Skipped,
    VideoError,
  };

  void Init(const Mediation::Configuration& configuration) override;
  void Start(std::function<void(bool success, const std::string& message)> done) override;
  void LoadRewardAd(const Mediation::Slot& slot, std::shared_ptr<Mediation::LoadListener> listener) override;

  /// How many adverts were handed out and are not disposed yet.
  int UndisposedAdverts() const { return undisposed_; }

  bool fails_to_start = false;
  int loads_to_fail = 0;
  /// Frames by which the error of a failed load comes later than the events of a good one, as after a timeout.
  int error_delay_frames = 0;
  Showing showing = Showing::Watched;
  /// Otherwise events come on the main thread, as the service is asked to send them, a frame after their cause.
  bool uses_own_thread = false;
  ServiceThread thread;

 private:
  class Advert;

  void Send(std::function<void()> events);
  void SendAfter(int frames, std::function<void()> events);

  bool configured_ = false;
  bool started_ = false;
  int undisposed_ = 0;
};

}  // namespace ostrada

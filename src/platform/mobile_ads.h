#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ostrada {

/// A loaded rewarded video of the mobile-ads service. It can be shown once, and is destroyed by letting go of it.
class MobileRewardedAd {
 public:
  /// They may come on any thread. A show ends with either `closed` or `failed`.
  struct Events {
    std::function<void()> opened;
    std::function<void()> impression_recorded;
    std::function<void()> clicked;
    std::function<void(std::int64_t micros, const std::string& currency)> paid;
    std::function<void()> user_rewarded;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failed;
  };

  virtual ~MobileRewardedAd() = default;

  /// False once it has been shown, or has expired.
  virtual bool CanShow() const = 0;
  virtual void Show(Events events) = 0;
};

/// The client library of the mobile-ads service. The application owns it. It is called on the main thread, and may call
/// back on any.
class MobileAdsService {
 public:
  /// Given the advert, or none and the reason.
  using LoadHandler = std::function<void(std::shared_ptr<MobileRewardedAd> ad, const std::string& error)>;

  virtual ~MobileAdsService() = default;

  virtual void Initialize(std::function<void(const std::string& status)> done) = 0;
  virtual void LoadRewardedAd(const std::string& slot_id, LoadHandler done) = 0;
};

}  // namespace ostrada

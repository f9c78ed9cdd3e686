#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The client library of the mediation advert service. It is called on the main thread. It is asked to call back there
/// too, but may use any thread.
namespace ostrada::Mediation {

enum class NetworkType { Mobile3G = 3, Wifi = 4, Mobile4G = 5 };
enum class Orientation { Vertical, Horizontal };
enum class DownloadState { Idle, Downloading, Paused, Failed, Finished, Installed };

struct UserSegment {
  std::string user_id;
  std::string channel;
  std::string sub_channel;
  std::string user_value_group;
  int age = 0;
  std::string gender;
  std::map<std::string, std::string> custom;
};

struct Privacy {
  bool may_record_audio = false;
  bool may_read_phone_state = false;
  bool may_use_location = false;
  double latitude = 0;  ///< With `longitude`, the place to assume instead of the true one.
  double longitude = 0;
  bool use_advertising_id = false;
  bool limit_personalised_ads = false;
  bool programmatic_recommendation = false;
  bool forbid_caid = false;
};

struct Configuration {
  std::string app_id;
  std::string app_name;
  bool use_mediation = false;
  bool debug = false;
  std::vector<NetworkType> direct_download_networks;  ///< Where an advertised app may download without asking.
  std::string local_configuration;
  UserSegment user_segment;
  Privacy privacy;
};

struct Slot {
  std::string id;
  std::string user_id;
  std::string media_extra;
  Orientation orientation = Orientation::Vertical;
  float volume = 1;
};

/// Hears one video.
class InteractionListener {
 public:
  virtual ~InteractionListener() = default;

  virtual void OnShown() = 0;
  virtual void OnBarClicked() = 0;
  virtual void OnSkipped() = 0;
  virtual void OnCompleted() = 0;
  virtual void OnVideoError() = 0;
  virtual void OnRewardArrived(bool valid, int type, const std::string& extra) = 0;
  virtual void OnClosed() = 0;
};

/// Hears the download of an advertised app.
class DownloadListener {
 public:
  virtual ~DownloadListener() = default;

  virtual void OnDownload(DownloadState state, const std::string& app_name) = 0;
};

/// Decides whether a "watch again" video may follow.
class PlayAgainController {
 public:
  struct Offer {
    bool allowed = false;
    std::string reward_name;
    std::string reward_amount;
  };

  virtual ~PlayAgainController() = default;

  virtual Offer OnPlayAgainOffered(int count) = 0;
};

/// A loaded rewarded video.
class RewardAd {
 public:
  struct Listeners {
    std::shared_ptr<InteractionListener> video;
    std::shared_ptr<InteractionListener> again_video;
    std::shared_ptr<DownloadListener> download;
    std::shared_ptr<PlayAgainController> play_again;
  };

  virtual ~RewardAd() = default;

  virtual void Show(Listeners listeners) = 0;

  /// Releases the video. It cannot be shown afterwards.
  virtual void Dispose() = 0;
};

/// Hears one load: either the error, or the advert and then that its video is ready.
class LoadListener {
 public:
  virtual ~LoadListener() = default;

  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnLoaded(std::shared_ptr<RewardAd> ad) = 0;
  virtual void OnCached() = 0;
};

/// The application owns it.
class Service {
 public:
  virtual ~Service() = default;

  virtual void Init(const Configuration& configuration) = 0;
  virtual void Start(std::function<void(bool success, const std::string& message)> done) = 0;
  virtual void LoadRewardAd(const Slot& slot, std::shared_ptr<LoadListener> listener) = 0;
};

}  // namespace ostrada::Mediation

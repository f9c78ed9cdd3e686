#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "adverts/in_house/velk_data.h"
#include "platform/http.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace ostrada {

class AssetBundle;
class AudioClip;
class VELKAd;
class VideoClip;

enum class ErrorAd { Load_Video_Error = -1, Load_Audio_Error = -2 };

/// Hears how an advert's load went.
class IVELKInterface {
 public:
  virtual ~IVELKInterface() = default;

  virtual void OnError(ErrorAd code, const std::string& message) = 0;
  virtual void OnRewardVideoAdLoad(VELKAd& ad) = 0;
  virtual void OnExpressRewardVideoAdLoad(VELKAd& ad) = 0;
};

/// One in-house advert, being loaded or shown. The manager, the scripts and its own load share it; its bundle is
/// unloaded when the last of them lets go. Main thread.
class VELKAd : public std::enable_shared_from_this<VELKAd> {
 public:
  /// An advert whose load failed stays `Loading`.
  enum class LoadState { None, Loading, Loaded };

  /// There may be no listener.
  VELKAd(std::shared_ptr<VelkData> record, std::shared_ptr<IVELKInterface> listener);

  LoadState loadState = LoadState::None;

  bool IsComplete() const { return loadState == LoadState::Loaded; }
  bool IsLoading() const { return loadState == LoadState::Loading; }
  const std::shared_ptr<VelkData>& Data() const { return data; }

  /// Opens the bundle from the cache, or else downloads and caches it, over the next frames. When that fails and this
  /// is still the manager's current advert, its cycle ends: at once, or ten seconds after a connection error.
  void Load();

  // Null without a bundle, and when it has no such clip or a damaged one.
  Ref<VideoClip> LoadClip() const;
  Ref<AudioClip> LoadAudio() const;

  /// Sends the player to the advertised product.
  void Jump() const;

  /// Unloads the bundle. Clips that were taken from it stay.
  void Dispose();

 private:
  Routine Fetch(std::string url);
  Routine Download(std::string url, std::string cache_path);
  void Succeed(Ref<AssetBundle> opened, Http::MemoryClaim claim);
  void Fail(const std::string& reason);
  void EndCycleIfCurrent() const;

  template <class Clip>
  Ref<Clip> LoadFirst(std::string_view suffix) const;

  std::shared_ptr<VelkData> data;
  std::shared_ptr<IVELKInterface> velkInterface;
  Ref<AssetBundle> bundle_;
  Http::MemoryClaim bundle_claim_;  ///< What the bundle's file, which it holds in memory, takes of the replies' total.
};

}  // namespace ostrada

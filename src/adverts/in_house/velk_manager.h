#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "adverts/in_house/velk_ad.h"
#include "platform/scene.h"

namespace ostrada {

/// Loads the scripts' in-house adverts in turn. An advert's cycle runs from `PreLoad` until its load has failed or the
/// panel that showed it is closed; then the next one is loaded. It is the scripts that open the panel. Main thread.
class VelkManager : public Behaviour {
 public:
  int Index = 0;  ///< Of the record that is loaded next.
  std::vector<std::shared_ptr<VelkData>> videoList;
  std::function<void()> OnComplete;  ///< Called once, when the current advert's cycle ends.

  /// Made on first use, on an object that is kept across scenes.
  static Ref<VelkManager> Instance();

  /// Does nothing for a record that is in the list already.
  void Add(std::shared_ptr<VelkData> record);
  /// The record at `Index`, which moves on round the list. Null, and it stays, while it is outside the list.
  std::shared_ptr<VelkData> GetUrl();

  /// Makes the next record the current advert and loads it. While one is loading, or without a record, it does nothing
  /// and forgets `callback`.
  void PreLoad(std::function<void()> callback);
  /// Ends the current advert's cycle: preloads the next, then calls `OnComplete`, whose error is only logged.
  void Clear();

  /// Null when there is none; then those below give null, or do nothing.
  const std::shared_ptr<VELKAd>& Current() const { return current_; }
  bool IsLoadComplete() const { return current_ && current_->IsComplete(); }
  std::shared_ptr<VelkData> Data() const { return current_ ? current_->Data() : nullptr; }
  Ref<VideoClip> LoadClip() const { return current_ ? current_->LoadClip() : nullptr; }
  Ref<AudioClip> LoadAudio() const { return current_ ? current_->LoadAudio() : nullptr; }
  void Jump() const;
  void Dispose() const;

 private:
  std::shared_ptr<VELKAd> current_;
};

}  // namespace ostrada

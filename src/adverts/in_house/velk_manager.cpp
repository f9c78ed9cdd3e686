#include "adverts/in_house/velk_manager.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/describe.h"
#include "platform/video.h"

namespace ostrada {
namespace {

/// The manager needs no telling: scripts poll `IsLoadComplete`, and a failed advert ends its own cycle.
class VelkRewardVideoAdListener final : public IVELKInterface {
  void OnError(ErrorAd, const std::string&) override {}
  void OnRewardVideoAdLoad(VELKAd&) override {}
  void OnExpressRewardVideoAdLoad(VELKAd&) override {}
};

}  // namespace

Ref<VelkManager> VelkManager::Instance() {
  static Ref<VelkManager> instance;
  if (!instance) instance = NewPersistent<VelkManager>("velkAd");
  return instance;
}

void VelkManager::Add(std::shared_ptr<VelkData> record) {
  if (std::ranges::count(videoList, record) == 0) videoList.push_back(std::move(record));
}

std::shared_ptr<VelkData> VelkManager::GetUrl() {
  const int count = static_cast<int>(videoList.size());
  if (Index < 0 || Index >= count) return nullptr;
  return videoList[std::exchange(Index, (Index + 1) % count)];
}

void VelkManager::PreLoad(std::function<void()> callback) {
  if (current_ && current_->IsLoading()) return;
  std::shared_ptr<VelkData> record = GetUrl();
  if (!record) return;
  current_ = std::make_shared<VELKAd>(std::move(record), std::make_shared<VelkRewardVideoAdListener>());
  current_->Load();
  OnComplete = std::move(callback);
}

void VelkManager::Clear() {
  current_ = nullptr;
  const std::function<void()> callback = std::exchange(OnComplete, nullptr);
  PreLoad(nullptr);
  if (callback) Guard(callback);
}

void VelkManager::Jump() const {
  if (current_) current_->Jump();
}

void VelkManager::Dispose() const {
  if (current_) current_->Dispose();
}

void Describe(TypeBuilder<VelkManager>& type) {
  type.About(
          "Loads the scripts' in-house adverts in turn: each cycle runs from PreLoad until the load fails or the panel that showed it closes.")
      .Base<Behaviour>()
      .StaticProperty("Instance", VelkManager::Instance)
      .Note("Made on first use, on an object \"velkAd\" that is kept across scenes.")
      .Property("Index", &VelkManager::Index)
      .Note("Of the record that is loaded next.")
      .Property("videoList", &VelkManager::videoList)
      .Property("OnComplete", &VelkManager::OnComplete)
      .Note("Called once, when the current advert's cycle ends, after the next advert has begun to load.")
      .ReadOnly("IsLoadComplete", &VelkManager::IsLoadComplete)
      .Note("Whether the current advert has loaded.")
      .ReadOnly("Current", &VelkManager::Current)
      .Note("The advert of the cycle; nil before the first PreLoad, and when a cycle ends without a next record.")
      .ReadOnly("Data", &VelkManager::Data)
      .Note("The current advert's record; nil without one.")
      .Method("Add", &VelkManager::Add)
      .Parameters("record")
      .Note("Does nothing for a record that is in the list already.")
      .Method("GetUrl", &VelkManager::GetUrl)
      .Note("The record at Index, which moves on round the list; nil while Index is outside it.")
      .Method("PreLoad", &VelkManager::PreLoad, Defaults(nullptr))
      .Parameters("callback()")
      .Note(
          "Loads the next record as the current advert; while one loads, or without records, it does nothing and forgets callback.")
      .Method("LoadClip", &VelkManager::LoadClip)
      .Note("The current advert's video; nil without one.")
      .Method("LoadAudio", &VelkManager::LoadAudio)
      .Note("The current advert's sound; nil without one.")
      .Method("Jump", &VelkManager::Jump)
      .Note("Sends the player to the current advert's product.")
      .Method("Dispose", &VelkManager::Dispose)
      .Note("Unloads the current advert's bundle.")
      .Method("Clear", &VelkManager::Clear)
      .Note("Ends the current advert's cycle: it preloads the next record, then calls OnComplete.");
}
OSTRADA_REGISTER(VelkManager);

}  // namespace ostrada

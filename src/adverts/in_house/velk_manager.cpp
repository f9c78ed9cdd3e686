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
  type.Base<Behaviour>()
      .StaticProperty("Instance", VelkManager::Instance)
      .Property("Index", &VelkManager::Index)
      .Property("videoList", &VelkManager::videoList)
      .Property("OnComplete", &VelkManager::OnComplete)
      .ReadOnly("IsLoadComplete", &VelkManager::IsLoadComplete)
      .ReadOnly("Current", &VelkManager::Current)
      .ReadOnly("Data", &VelkManager::Data)
      .Method("Add", &VelkManager::Add)
      .Method("GetUrl", &VelkManager::GetUrl)
      .Method("PreLoad", &VelkManager::PreLoad, Defaults(nullptr))
      .Method("LoadClip", &VelkManager::LoadClip)
      .Method("LoadAudio", &VelkManager::LoadAudio)
      .Method("Jump", &VelkManager::Jump)
      .Method("Dispose", &VelkManager::Dispose)
      .Method("Clear", &VelkManager::Clear);
}
OSTRADA_REGISTER(VelkManager);

}  // namespace ostrada

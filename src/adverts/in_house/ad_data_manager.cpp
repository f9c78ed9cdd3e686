#include "adverts/in_house/ad_data_manager.h"

#include <algorithm>

#include "platform/describe.h"

namespace ostrada {

Ref<ADDataManager> ADDataManager::Instance() {
  static Ref<ADDataManager> instance;
  if (!instance) instance = NewPersistent<ADDataManager>("ADDataManager");
  return instance;
}

void ADDataManager::Remove(const std::string& id) {
  if (const auto found = std::ranges::find(ids_, id); found != ids_.end()) ids_.erase(found);
}

std::string ADDataManager::GetADId() {
  if (ids_.empty()) return "";
  const int count = static_cast<int>(ids_.size());
  if (Index < 0 || Index >= count) Index = 0;
  return ids_[std::exchange(Index, (Index + 1) % count)];
}

void Describe(TypeBuilder<ADDataManager>& type) {
  type.Base<Behaviour>()
      .StaticProperty("Instance", ADDataManager::Instance)
      .Property("Index", &ADDataManager::Index)
      .Method("Add", &ADDataManager::Add)
      .Method("Remove", &ADDataManager::Remove)
      .Method("Clear", &ADDataManager::Clear)
      .Method("GetADId", &ADDataManager::GetADId)
      .Method("PreLoad", &ADDataManager::PreLoad);
}
OSTRADA_REGISTER(ADDataManager);

}  // namespace ostrada

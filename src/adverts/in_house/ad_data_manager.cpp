/*
 * Keeps a list of advert identifiers and deals them out round-robin. The position is a public
 * field that adding, removing and clearing leave alone, so GetADId brings it back into range
 * before each use.
 */
#include "adverts/in_house/ad_data_manager.h"

#include <algorithm>

#include "platform/describe.h"

namespace ostrada {

Ref<ADDataManager> ADDataManager::Instance() {
  static Ref<ADDataManager> instance;
  // Tested on every call, so an instance that no longer exists is replaced by a new one, whose
  // list starts empty.
  if (!instance) instance = NewPersistent<ADDataManager>("ADDataManager");
  return instance;
}

void ADDataManager::Remove(const std::string& id) {
  if (const auto found = std::ranges::find(ids_, id); found != ids_.end()) ids_.erase(found);
}

std::string ADDataManager::GetADId() {
  if (ids_.empty()) return "";
  const int count = static_cast<int>(ids_.size());
  // Scripts can set Index, and removals can leave it past the end: at 3 with two identifiers left,
  // it restarts at 0.
  if (Index < 0 || Index >= count) Index = 0;
  // Returns the identifier at the old position and stores the next one: of three, position 2 gives
  // the last and leaves 0.
  return ids_[std::exchange(Index, (Index + 1) % count)];
}

void Describe(TypeBuilder<ADDataManager>& type) {
  type.About("Hands the scripts' advert identifiers back to them in turn.")
      .Base<Behaviour>()
      .StaticProperty("Instance", ADDataManager::Instance)
      .Note("Made on first use, on an object \"ADDataManager\" that is kept across scenes.")
      .Property("Index", &ADDataManager::Index)
      .Note("Of the next identifier; outside the list it counts as 0.")
      .Method("Add", &ADDataManager::Add)
      .Parameters("id")
      .Note("Also an identifier that is there already.")
      .Method("Remove", &ADDataManager::Remove)
      .Parameters("id")
      .Note("Only the first that is equal.")
      .Method("Clear", &ADDataManager::Clear)
      .Note("Leaves Index as it is.")
      .Method("GetADId", &ADDataManager::GetADId)
      .Note("The next identifier, round the list; \"\" when it is empty.")
      .Method("PreLoad", &ADDataManager::PreLoad)
      .Parameters("id")
      .Note("Does nothing: there is nothing to load for an identifier.");
}
OSTRADA_REGISTER(ADDataManager);

}  // namespace ostrada

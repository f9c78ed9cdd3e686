// What scripts see of the outside services' own types.

#include "platform/analytics.h"
#include "platform/describe.h"
#include "platform/mediation.h"
#include "platform/store.h"

namespace ostrada {

// A `Note` belongs to the member named just before it, so a property and its note have to move
// together. The properties point straight at the record's data members, with no setter in between.
void Describe(TypeBuilder<AnalyticsProfile>& type) {
  type.About("What the analytics service keeps about a player, filled in by scripts.")
      .Constructor()
      .Property("name", &AnalyticsProfile::name)
      .Property("type", &AnalyticsProfile::type)
      .Note("The kind of account, in the analytics service's numbering.")
      .Property("gender", &AnalyticsProfile::gender)
      .Note("0 unknown, 1 male, 2 female.")
      .Property("age", &AnalyticsProfile::age);
}
OSTRADA_REGISTER_ENGINE(AnalyticsProfile);

void Describe(TypeBuilder<Mediation::RewardAd>& type) {
  type.About(
          "A rewarded video that the mediation service has loaded, which the advert provider shows; scripts can release it.")
      .Method("Dispose", &Mediation::RewardAd::Dispose)
      .Note("Releases the video: it cannot be shown afterwards.");
}
// Scripts know this nested type by the flat name given here, not by a dotted one.
OSTRADA_REGISTER_ENGINE_AS("MediationRewardAd", Mediation::RewardAd);

// The strings are the names that scripts see, so renaming an enumerator in C++ leaves them as they
// are unless its string changes too.
void Describe(TypeBuilder<ProductType>& type) {
  type.About("The kinds of product that the store sells: used up, kept for good, or paid for by the period.")
      .Constant("Consumable", ProductType::Consumable)
      .Constant("NonConsumable", ProductType::NonConsumable)
      .Constant("Subscription", ProductType::Subscription);
}
OSTRADA_REGISTER_ENGINE(ProductType);

}  // namespace ostrada

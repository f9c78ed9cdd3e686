// What scripts see of the outside services' own types.

#include "platform/analytics.h"
#include "platform/describe.h"
#include "platform/mediation.h"
#include "platform/store.h"

namespace ostrada {

void Describe(TypeBuilder<AnalyticsProfile>& type) {
  type.Constructor()
      .Property("name", &AnalyticsProfile::name)
      .Property("type", &AnalyticsProfile::type)
      .Property("gender", &AnalyticsProfile::gender)
      .Property("age", &AnalyticsProfile::age);
}
OSTRADA_REGISTER_ENGINE(AnalyticsProfile);

void Describe(TypeBuilder<Mediation::RewardAd>& type) { type.Method("Dispose", &Mediation::RewardAd::Dispose); }
OSTRADA_REGISTER_ENGINE_AS("MediationRewardAd", Mediation::RewardAd);

void Describe(TypeBuilder<ProductType>& type) {
  type.Constant("Consumable", ProductType::Consumable)
      .Constant("NonConsumable", ProductType::NonConsumable)
      .Constant("Subscription", ProductType::Subscription);
}
OSTRADA_REGISTER_ENGINE(ProductType);

}  // namespace ostrada

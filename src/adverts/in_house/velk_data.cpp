#include "adverts/in_house/velk_data.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<VelkData>& type) {
  type.About("One of the maker's own adverts, as the scripts describe it to VelkManager.")
      .Constructor<>()
      .Property("id", &VelkData::id)
      .Note("Only kept for the scripts, like videoTime, videoContent, screenType and videoClose.")
      .Property("jumpType", &VelkData::jumpType)
      .Note("Where Jump leads: 0 to a mini program, 1 to a service account, 2 to 4 to the web, any other nowhere.")
      .Property("videoUrl", &VelkData::videoUrl)
      .Note("The address of the advert's bundle, which is also its key in the cache.")
      .Property("videoTime", &VelkData::videoTime)
      .Property("videoTitile", &VelkData::videoTitile)
      .Note("The product's name on the panel's card.")
      .Property("videoContent", &VelkData::videoContent)
      .Property("screenType", &VelkData::screenType)
      .Property("adType", &VelkData::adType)
      .Note("Which of the panel's cards shows it, from 1.")
      .Property("videoClose", &VelkData::videoClose)
      .Property("jumpContent", &VelkData::jumpContent)
      .Note("The mini program, service account or web address that Jump opens.")
      .Property("logo", &VelkData::logo)
      .Note("The address of the product's icon; empty for none.")
      .Property("score", &VelkData::score)
      .Note("The product's rating: the filled stars, and the mark on the card.");
}
OSTRADA_REGISTER(VelkData);

}  // namespace ostrada

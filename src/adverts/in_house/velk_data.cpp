#include "adverts/in_house/velk_data.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<VelkData>& type) {
  type.Constructor<>()
      .Property("id", &VelkData::id)
      .Property("jumpType", &VelkData::jumpType)
      .Property("videoUrl", &VelkData::videoUrl)
      .Property("videoTime", &VelkData::videoTime)
      .Property("videoTitile", &VelkData::videoTitile)
      .Property("videoContent", &VelkData::videoContent)
      .Property("screenType", &VelkData::screenType)
      .Property("adType", &VelkData::adType)
      .Property("videoClose", &VelkData::videoClose)
      .Property("jumpContent", &VelkData::jumpContent)
      .Property("logo", &VelkData::logo)
      .Property("score", &VelkData::score);
}
OSTRADA_REGISTER(VelkData);

}  // namespace ostrada

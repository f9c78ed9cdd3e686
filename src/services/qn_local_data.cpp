#include "services/qn_local_data.h"

#include "platform/describe.h"
#include "platform/preferences.h"

namespace ostrada {

int QNLocalData::getLocalData(const std::string& key) const { return PlayerPrefs::GetInt(key, 1); }

void QNLocalData::setLocalData(const std::string& key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

void Describe(TypeBuilder<QNSingleton<QNLocalData>>& type) {
  type.StaticProperty("Instance", SharedSingleton<QNLocalData>);
}
OSTRADA_REGISTER_AS("QNSingleton_qn_QNLocalData", QNSingleton<QNLocalData>);

void Describe(TypeBuilder<QNLocalData>& type) {
  type.Base<QNSingleton<QNLocalData>>()
      .Constant("defKeySetQuality", QNLocalData::defKeySetQuality)
      .Constant("defKeySetShadow", QNLocalData::defKeySetShadow)
      .Constant("defKeySetMusic", QNLocalData::defKeySetMusic)
      .Constant("defKeySetSound", QNLocalData::defKeySetSound)
      .Constant("defKeySetOpMode", QNLocalData::defKeySetOpMode)
      .Constant("defKeySetTrafficFlow", QNLocalData::defKeySetTrafficFlow)
      .Method("getLocalData", &QNLocalData::getLocalData)
      .Method("setLocalData", &QNLocalData::setLocalData);
}
OSTRADA_REGISTER(QNLocalData);

}  // namespace ostrada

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
  type.About(
          "The way to the one QNLocalData: qn.QNSingleton_qn_QNLocalData.Instance, also reached as qn.QNLocalData.Instance.")
      .StaticProperty("Instance", SharedSingleton<QNLocalData>);
}
OSTRADA_REGISTER_AS("QNSingleton_qn_QNLocalData", QNSingleton<QNLocalData>);

void Describe(TypeBuilder<QNLocalData>& type) {
  type.About("The options that the player sets, kept as whole numbers in the player preferences under the keys below.")
      .Base<QNSingleton<QNLocalData>>()
      .Constant("defKeySetQuality", QNLocalData::defKeySetQuality)
      .Constant("defKeySetShadow", QNLocalData::defKeySetShadow)
      .Constant("defKeySetMusic", QNLocalData::defKeySetMusic)
      .Note(
          "The key of the music option that the scripts keep for their settings screen; native code never reads it. The sound manager's switch is \"Tessaly_BackSound\" (SoundManager:CanPlayBackSound).")
      .Constant("defKeySetSound", QNLocalData::defKeySetSound)
      .Constant("defKeySetOpMode", QNLocalData::defKeySetOpMode)
      .Constant("defKeySetTrafficFlow", QNLocalData::defKeySetTrafficFlow)
      .Method("getLocalData", &QNLocalData::getLocalData)
      .Parameters("key")
      .Note("1 for a key that was never set.")
      .Method("setLocalData", &QNLocalData::setLocalData)
      .Parameters("key", "value")
      .Note("Saves the preferences at once.");
}
OSTRADA_REGISTER(QNLocalData);

}  // namespace ostrada

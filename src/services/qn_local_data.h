#pragma once

#include <string>

#include "services/qn_singleton.h"

namespace ostrada {

/// The options that the player sets, as whole numbers in the preferences. Main thread.
class QNLocalData : public QNSingleton<QNLocalData> {
 public:
  static constexpr const char* defKeySetQuality = "Quality";
  static constexpr const char* defKeySetShadow = "Shadow";
  static constexpr const char* defKeySetMusic = "Music";
  static constexpr const char* defKeySetSound = "Sound";
  static constexpr const char* defKeySetOpMode = "OpMode";
  static constexpr const char* defKeySetTrafficFlow = "TrafficFlow";

  /// 1 for a key that was never set.
  int getLocalData(const std::string& key) const;

  /// Saves at once.
  void setLocalData(const std::string& key, int value);
};

}  // namespace ostrada

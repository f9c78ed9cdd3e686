#pragma once

#include <string_view>

#include "platform/routine.h"
#include "services/qn_singleton.h"

namespace ostrada {

/// Decides whether the player is in mainland China: first by the device's language, then by asking the geolocation
/// service. Main thread.
class QNIPCheck : public QNSingleton<QNIPCheck> {
 public:
  QNIPCheck();

  /// The service has answered with "success".
  bool isChecked() const { return m_bChecked; }
  bool isChina() const { return m_bIsChina; }

  /// The query, for the caller to run. One that fails changes nothing.
  Routine getIPInfoByWeb();

 private:
  void ReadAnswer(std::string_view text);

  bool m_bChecked = false;
  bool m_bIsChina;
};

}  // namespace ostrada

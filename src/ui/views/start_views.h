#pragma once

#include "services/mono_singleton.h"

namespace ostrada {

/// A tip on the start screen, which a button of its template dismisses.
class StartViewTip : public Behaviour {
 public:
  void HideTips() { Owner().SetActive(false); }
};

/// Marks the log-in screen, and holds its template. The scripts run that screen.
class LoginView : public MonoSingleton<LoginView> {
 public:
  Ref<GameObject> prefab;
};

}  // namespace ostrada

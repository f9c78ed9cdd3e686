#pragma once

#include <memory>

#include "desktop/android_stand_in.h"
#include "platform/application.h"

namespace ostrada {

/// The application as it runs on a desktop machine: the engine, with a stand-in for each of the phone's services.
class Desktop {
 public:
  /// Unusable options are an error that says what to mend. Nothing of the game runs yet.
  explicit Desktop(LaunchOptions options);

  /// Does what the engine does when the player taps the game's icon.
  void Launch();

  void RunFrame() { application_.RunFrame(); }

  AndroidStandIn& Android() const { return *android_; }

 private:
  /// Makes a stand-in and gives it to the application, which owns it from then on.
  template <class Service, class StandIn>
  static StandIn* Install();

  Application application_;
  AndroidStandIn* android_;
};

}  // namespace ostrada

#pragma once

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

 private:
  Application application_;
};

}  // namespace ostrada

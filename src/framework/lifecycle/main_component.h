#pragma once

#include "platform/scene.h"

namespace ostrada {

/// The entry component of the second stage of start-up. A scene holds it, beside an object named "GameManager".
class Main : public Behaviour {
 public:
  enum class LoadState { None, LoadURL, LoadedURL, LoadUI, LoadedUI };

  void Start() override { state = LoadState::LoadedURL; }
  void Update() override;

  /// Starts at once, as the first update after the first frame does. Nothing calls it.
  void StartGame();

 private:
  static void RunGame();

  LoadState state = LoadState::None;
};

}  // namespace ostrada

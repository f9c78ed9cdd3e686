#pragma once

namespace ostrada {

struct StartScene {
  /// The scene that the first stage hands over to.
  static constexpr const char* kLoadingScene = "ResLoading";

  /// The start hook, which the host runs once at launch: it loads the scene "videoStart".
  static void Initialize();
};

}  // namespace ostrada

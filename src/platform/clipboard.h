#pragma once

#include <string>

namespace ostrada {

/// The system's clipboard while the game has a window on a display, and otherwise one of its own. Main thread.
struct Clipboard {
  /// Empty when it holds no text.
  static std::string GetText();
  static void SetText(const std::string& text);
};

}  // namespace ostrada

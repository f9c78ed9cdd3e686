#pragma once

#include <string>

#include "platform/scene.h"

namespace ostrada {

class Text;

/// The tip at which a start ends that cannot go on. Its only button quits.
class UICheckNetView : public Behaviour {
 public:
  Ref<Text> context;

  /// Shows the built-in template "UINetTip", and marks the start as failed.
  static void CreateTip(const std::string& text);

  void SetText(std::string text);
  void HandlerSure() const;
};

}  // namespace ostrada

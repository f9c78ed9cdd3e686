#pragma once

#include <string>
#include <vector>

#include "platform/value.h"

namespace ostrada {

/// A call that a scene file wires to a control: `{"target": "#Panel:StartViewTip", "method": "HideTips"}`. The method
/// must be in its class's description, where `SceneOnly` keeps it from scripts.
struct Handler {
  Ref<Object> target;
  std::string method;

  // What to pass. With neither, the method gets the event's own value, or nothing if it has no parameter.
  Value argument;
  Ref<Object> object;

  /// Skips those whose target is gone. An error ends only its own call.
  static void CallAll(std::vector<Handler> handlers, const Value& event_value = {});
};

}  // namespace ostrada

#pragma once

namespace ostrada {

class ScriptState;

/// Says which classes the scripts find, and in which module. Their members come from their descriptions.
struct LuaBinder {
  static void Bind(ScriptState& state);
};

/// Offers the functions with which scripts make delegates by name. Wherever a delegate is expected, a plain script
/// function does as well.
struct DelegateFactory {
  static void Init(ScriptState& state);
};

}  // namespace ostrada

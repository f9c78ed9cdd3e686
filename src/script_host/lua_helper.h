#pragma once

#include <string_view>

#include "framework/core/base.h"
#include "platform/script_reference.h"

namespace ostrada {

/// Odds and ends for scripts, which see each manager as its own class. Main thread.
struct LuaHelper {
  /// The class of that name or module path; null when there is none.
  static const TypeInfo* GetType(std::string_view classname);

  // Each is null while that manager is not registered, and the network manager never is.
  static Ref<Manager> GetPanelManager();
  static Ref<Manager> GetResManager();
  static Ref<Manager> GetNetManager();
  static Ref<Manager> GetGameManager();
  static Ref<Manager> GetSoundManager();

  // Each logs what it was given, and passes it to `func` when there is one.
  static void OnCallLuaFunc(std::string_view data, const ScriptFunction& func);
  static void OnJsonCallFunc(std::string_view data, const ScriptFunction& func);
};

}  // namespace ostrada

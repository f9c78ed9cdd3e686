#pragma once

#include <lua.hpp>

#include "platform/scene.h"

namespace ostrada {

/// Puts `StartRoutine`, `StopRoutine` and `Wait` into the module `Engine`. A script's routine is a Lua coroutine that a
/// native routine on `host` resumes.
void OpenScriptRoutines(lua_State* L, Behaviour& host);

}  // namespace ostrada

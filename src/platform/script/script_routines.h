#pragma once

#include <lua.hpp>

#include "platform/scene.h"

namespace ostrada {

// The functions `Engine.StartRoutine`, `Engine.StopRoutine` and `Engine.Wait`, each with its signature in
// `EngineMembers()` as its first upvalue and the behaviour that hosts the routines as its second. A script's routine is
// a Lua coroutine that a native routine on that host resumes.
int StartRoutine(lua_State* L);
int StopRoutine(lua_State* L);
int Wait(lua_State* L);

}  // namespace ostrada

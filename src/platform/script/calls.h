#pragma once

#include <memory>

#include <lua.hpp>

#include "platform/members.h"

// How scripts call methods and reach variables.

namespace ostrada {

/// Pushes the function that picks among the method's overloads. `type` declares the method.
void PushMethod(lua_State* L, const TypeInfo& type, const Method& method);
void PushDelegate(lua_State* L, std::shared_ptr<NativeDelegate> delegate);

// For `__index` and `__newindex`: the instance or class table is at index 1, and the value to write at index 3.
int ReadVariable(lua_State* L, const Variable& variable);
void WriteVariable(lua_State* L, const Variable& variable);

}  // namespace ostrada

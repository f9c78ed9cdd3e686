#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "platform/members.h"

// How scripts call methods and reach variables.

namespace ostrada {

/// Pushes the function that picks among the method's overloads. `type` declares the method.
void PushMethod(lua_State* L, const TypeInfo& type, const Method& method);
void PushDelegate(lua_State* L, std::shared_ptr<NativeDelegate> delegate);

/// Reads the arguments of a function that the binding itself offers, by the shapes and defaults of its `signature`, as
/// a method's are read: one that does not fit is an error that names it, in the words of a method's. `name` is how
/// scripts call it: "Engine.Wait".
std::vector<Value> ReadArguments(lua_State* L, const Overload& signature, std::string_view name);

// For `__index` and `__newindex`: the instance or class table is at index 1, and the value to write at index 3.
int ReadVariable(lua_State* L, const Variable& variable);
void WriteVariable(lua_State* L, const Variable& variable);

}  // namespace ostrada

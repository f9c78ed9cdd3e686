/*
 * Runs Lua functions as routines spread over frames, by pairing a Lua coroutine with a native one.
 * StartRoutine moves the function and its arguments onto a new Lua thread; Drive resumes it,
 * sleeps for the seconds that Wait yielded, and resumes it again until it ends or the state has
 * closed. Wait and Resume therefore have to agree that the first yielded value is the wait.
 */
#include "platform/script/script_routines.h"

#include <optional>

#include "platform/describe.h"
#include "platform/script/calls.h"
#include "platform/script/interpreter.h"

namespace ostrada {
namespace {

/// Runs the coroutine to its next wait and returns that wait's length in seconds; nothing when it has ended.
std::optional<double> Resume(const ScriptReference& coroutine, bool first) {
  std::optional<double> wait;
  Interpreter* interpreter = coroutine.link->interpreter;
  if (!interpreter) return wait;
  interpreter->Protected([&](lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, coroutine.slot);
    lua_State* thread = lua_tothread(L, -1);
    if (!first && lua_status(thread) != LUA_YIELD) return;  // a script has resumed it by hand, to its end
    // Clears the seconds left by the last yield, so that index 1 is the next wait and Wait returns
    // nothing to the script.
    if (!first) lua_settop(thread, 0);
    lua_setlevel(L, thread);
    const int status = lua_resume(thread, first ? lua_gettop(thread) - 1 : 0);
    if (status == LUA_YIELD) {
      // A bare coroutine.yield() reads as 0, the same as Wait without an argument.
      wait = lua_tonumber(thread, 1);
    } else if (status != 0) {
      interpreter->PushErrorText(L, thread, 0);
      lua_error(L);
    }
  });
  return wait;
}

// Held by value, so the Lua coroutine stays in the registry across the waits.
Routine Drive(std::shared_ptr<ScriptReference> coroutine) {
  for (std::optional<double> wait = Resume(*coroutine, true); wait; wait = Resume(*coroutine, false)) {
    co_await Seconds(*wait > 0 ? *wait : 0);
  }
}

/// The function at index 1 with the arguments after it, or a native routine.
Routine RoutineFromArguments(lua_State* L) {
  if (!lua_isfunction(L, 1)) {
    Value native;
    if (Read(L, 1, Convert<Routine>::kShape, native) != Fit::None) return native.As<Routine>();
    throw Error("Engine.StartRoutine takes a function or a routine, not {}", Characterize(L, 1));
  }
  // With f, 3, 4 the count is 3: function and arguments move together, and the first resume passes
  // 3 - 1 = 2 arguments.
  const int count = lua_gettop(L);
  lua_State* thread = lua_newthread(L);
  if (!lua_checkstack(thread, count)) throw Error("a routine cannot take {} arguments", count - 1);
  lua_insert(L, 1);
  lua_xmove(L, thread, count);
  return Drive(Interpreter::Of(L).Hold(L, 1));
}

}  // namespace

int StartRoutine(lua_State* L) {
  Value host;
  if (Read(L, lua_upvalueindex(2), Convert<Behaviour>::kShape, host) == Fit::None) return 0;  // the game is ending
  return Push(L, Value::Of(host.As<Behaviour&>().StartRoutine(RoutineFromArguments(L))));
}

int StopRoutine(lua_State* L) {
  const auto& signature = *static_cast<const Overload*>(lua_touserdata(L, lua_upvalueindex(1)));
  ReadArguments(L, signature, "Engine.StopRoutine").front().As<RoutineHandle&>().Stop();
  return 0;
}

int Wait(lua_State* L) {
  const auto& signature = *static_cast<const Overload*>(lua_touserdata(L, lua_upvalueindex(1)));
  const double seconds = ReadArguments(L, signature, "Engine.Wait").front().As<double>();
  // lua_pushthread returns 1 on the main thread, which cannot yield.
  if (lua_pushthread(L)) throw Error("Engine.Wait can only be called inside a routine");
  lua_pushnumber(L, seconds);
  return lua_yield(L, 1);
}

}  // namespace ostrada

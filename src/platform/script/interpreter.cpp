/*
 * Opens the Lua state and runs native closures in it through protected calls, turning script
 * errors into `Error`s with a traceback. Every entry goes through `Enter` and then `RunEntry`,
 * which first frees the registry slots that native code has released. `ScriptLink` is shared with
 * the references, so they can tell when the state has closed.
 */
#include "platform/script/interpreter.h"

#include <cstdlib>

#include "platform/error.h"

namespace ostrada {
namespace {

/// Each call from native code into a script, and from there back, takes room on the native stack.
constexpr int kDeepestNesting = 100;

void* Allocate(void*, void* block, std::size_t, std::size_t size) {
  if (size > 0) return std::realloc(block, size);
  std::free(block);
  return nullptr;
}

int KeepFunction(lua_State* L, lua_CFunction function) {
  lua_pushcfunction(L, function);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

// Passing `this` as the allocator's data is what lets `Of` find the interpreter from any
// `lua_State`.
Interpreter::Interpreter() : state_(lua_newstate(Allocate, this)) {
  if (!state_) throw std::bad_alloc();
  luaL_openlibs(state_);
  lua_getglobal(state_, "debug");
  lua_getfield(state_, -1, "traceback");
  // Kept now, so a script that later replaces `debug.traceback` does not change error reports.
  traceback_slot_ = luaL_ref(state_, LUA_REGISTRYINDEX);
  lua_settop(state_, 0);
  handler_slot_ = KeepFunction(state_, AddTraceback);
  entry_slot_ = KeepFunction(state_, Guarded<RunEntry>);
  link_->interpreter = this;
}

Interpreter::~Interpreter() {
  link_->interpreter = nullptr;  // first: what the finalisers free may try to call scripts
  lua_close(state_);
}

int Interpreter::RunEntry(lua_State* L) {
  const Entry entry = *static_cast<Entry*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  Of(L).FreeReleased(L);
  entry.run(entry.closure, L);
  return 0;
}

void Interpreter::Enter(Entry entry) {
  // Must precede `shared_from_this`, which throws once the destructor has begun.
  if (!IsOpen()) throw Error("the script state has closed");
  constexpr int kSlotsNeeded = 3;
  if (depth_ >= kDeepestNesting || !lua_checkstack(state_, kSlotsNeeded)) {
    throw Error("scripts and native code call each other too deeply");
  }
  const auto alive = shared_from_this();
  // In a nested call the stack is not empty. With a top of 4 the handler sits at 5, and both ways
  // out restore 4.
  const int top = lua_gettop(state_);
  lua_rawgeti(state_, LUA_REGISTRYINDEX, handler_slot_);
  lua_rawgeti(state_, LUA_REGISTRYINDEX, entry_slot_);
  lua_pushlightuserdata(state_, &entry);
  ++depth_;
  const int status = lua_pcall(state_, 1, 0, top + 1);
  --depth_;
  if (status == 0) return lua_settop(state_, top);

  // Copied before the stack is cut, since Lua may free the string after that.
  const std::string text = lua_type(state_, -1) == LUA_TSTRING ? lua_tostring(state_, -1) : "a script failed";
  lua_settop(state_, top);
  throw Error("{}", text);
}

int Interpreter::AddTraceback(lua_State* L) {
  constexpr int kAboveThisHandler = 2;
  Of(L).PushErrorText(L, L, kAboveThisHandler);
  return 1;
}

void Interpreter::PushErrorText(lua_State* L, lua_State* thread, int level) const {
  const std::string text = lua_isstring(thread, -1)
                               ? lua_tostring(thread, -1)
                               : fmt::format("a script raised a {} value", luaL_typename(thread, -1));
  // An error that passes out through native code and in again has been given its traceback where it arose.
  if (text.find("\nstack traceback:") != text.npos) return PushText(L, text);
  lua_rawgeti(L, LUA_REGISTRYINDEX, traceback_slot_);
  lua_checkstack(thread, 1);
  lua_pushthread(thread);
  // Does nothing when both are the same state, as in `AddTraceback`; the thread is then already on
  // top.
  lua_xmove(thread, L, 1);
  PushText(L, text);
  lua_pushinteger(L, level);
  lua_call(L, 3, 1);
}

std::shared_ptr<ScriptReference> Interpreter::Hold(lua_State* L, int index) {
  // Freed first, so that `luaL_ref` below can reuse the slots.
  FreeReleased(L);
  const Shape::Kind kind = lua_isfunction(L, index) ? Shape::Kind::Function
                           : lua_istable(L, index)  ? Shape::Kind::Table
                                                    : Shape::Kind::Any;
  const void* identity = lua_topointer(L, index);
  lua_pushvalue(L, index);
  return std::make_shared<ScriptReference>(link_, luaL_ref(L, LUA_REGISTRYINDEX), kind, identity);
}

void Interpreter::FreeReleased(lua_State* L) {
  // Spares the lock when nothing waits; a release missed here is picked up by a later call.
  if (!link_->has_released.load(std::memory_order_relaxed)) return;
  const std::scoped_lock lock(link_->mutex);
  for (const int slot : link_->released) luaL_unref(L, LUA_REGISTRYINDEX, slot);
  link_->released.clear();
  link_->has_released = false;
}

}  // namespace ostrada

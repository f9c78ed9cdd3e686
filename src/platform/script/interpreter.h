#pragma once

#include <memory>
#include <string_view>

#include <lua.hpp>

#include "platform/event.h"
#include "platform/script.h"
#include "platform/script/classes.h"
#include "platform/script/reference.h"
#include "platform/script/values.h"

// Lua's C++ build raises its errors by throwing something that is no std::exception. They unwind native frames as
// exceptions do, and must never be caught here; a native exception must never reach Lua's own frames.

namespace ostrada {

/// Turns the exceptions of a function that Lua calls into script errors.
template <lua_CFunction Function>
int Guarded(lua_State* L) {
  try {
    return Function(L);
  } catch (const std::exception& error) {
    lua_settop(L, 0);
    luaL_where(L, 1);
    lua_pushstring(L, error.what());
  }
  lua_concat(L, 2);
  return lua_error(L);
}

/// Owns the Lua state, and is the one door through which native code enters it.
class Interpreter : public std::enable_shared_from_this<Interpreter> {
 public:
  Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;
  ~Interpreter();

  static Interpreter& Of(lua_State* L) {
    void* self;
    lua_getallocf(L, &self);
    return *static_cast<Interpreter*>(self);
  }

  /// Runs `body(L)` on an empty stack, in a protected call. Whatever it raises arrives as an `Error` with a traceback.
  /// The interpreter lives until this returns, even when its last owner lets go of it meanwhile.
  template <class Body>
  void Protected(Body body) {
    Enter({[](void* closure, lua_State* L) { (*static_cast<Body*>(closure))(L); }, &body});
  }

  /// Keeps the value at `index` for native code.
  std::shared_ptr<ScriptReference> Hold(lua_State* L, int index);
  const ScriptLink& Link() const { return *link_; }
  bool IsOpen() const { return link_->interpreter != nullptr; }

  /// Pushes the text of the error on top of `thread`, with that thread's traceback from `level` on.
  void PushErrorText(lua_State* L, lua_State* thread, int level) const;

  ScriptState::FileReader read_file;
  Classes classes;
  Event<float> update, late_update, fixed_update;

 private:
  struct Entry {
    void (*run)(void* closure, lua_State*);
    void* closure;
  };

  static int RunEntry(lua_State* L);
  static int AddTraceback(lua_State* L);
  void Enter(Entry entry);
  void FreeReleased(lua_State* L);

  std::shared_ptr<ScriptLink> link_ = std::make_shared<ScriptLink>();
  lua_State* state_;
  int depth_ = 0;
  int traceback_slot_, handler_slot_, entry_slot_;
};

}  // namespace ostrada

#pragma once

#include <string>
#include <string_view>

#include <lua.hpp>

#include "platform/value.h"

// Values on their way to and from the Lua stack.

namespace ostrada {

/// The head of every userdata that stands for a native object or record.
struct Box {
  static constexpr char kMark = 0;

  const char* mark;  ///< The address of `kMark`, which tells a box from other libraries' userdata.
  const TypeInfo* type;
  void* address;     ///< Null once the box has been finalised.
  ObjectCell* cell;  ///< For an engine object.
  Value::Kind kind;

  /// Null when the value at `index` is no box.
  static Box* At(lua_State* L, int index) {
    Box* box = static_cast<Box*>(lua_touserdata(L, index));
    return box && lua_objlen(L, index) >= sizeof(Box) && box->mark == &kMark ? box : nullptr;
  }

  bool IsAlive() const { return address && (!cell || cell->live); }

  /// What follows the head: a small record's bytes, or else the `std::shared_ptr<void>` that keeps the rest alive.
  void* Payload() { return this + 1; }
  std::shared_ptr<void>& Held() { return *static_cast<std::shared_ptr<void>*>(Payload()); }
};

/// The `__gc` of boxes that are not small.
int FinalizeBox(lua_State* L);

/// How well a script's value suits a shape.
enum class Fit { None, Loose, Exact };

/// Converts the value at the absolute `index`. With `borrow`, a text stays Lua's: it must stay on the stack.
Fit Read(lua_State* L, int index, const Shape& shape, Value& out, bool borrow = false);

/// The value on top of the stack. One that does not fit is an error.
Value ReadResult(lua_State* L, const Shape& shape);

/// Returns how many values it has pushed: one, unless the value is several results.
int Push(lua_State* L, const Value& value);
void PushOne(lua_State* L, const Value& value);
inline void PushText(lua_State* L, std::string_view text) { lua_pushlstring(L, text.data(), text.size()); }

/// For error texts: "a destroyed Engine.Transform", "the number 1.5", "a string".
std::string Characterize(lua_State* L, int index);

/// For error texts, in the script reference's words, with classes by their paths in this state: "an Engine.Bytes".
/// When the value offered at `offered` is a number, an integer's range is told too.
std::string Expected(lua_State* L, const Shape& shape, int offered = 0);

}  // namespace ostrada

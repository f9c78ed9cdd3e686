/*
 * Converts between Lua stack values and native Values. Read goes one way, guided by a Shape, and
 * grades the result as Exact, Loose or None instead of raising on a misfit; Push and PushOne go
 * the other way. Tables are converted element by element through the same two paths, while
 * functions, unconverted tables and foreign values become references into the registry. Native
 * objects travel in boxes: PushShared keeps one box for each object, Unbox takes the value out
 * again, and FinalizeBox gives up the box's share of the object.
 */
#include "platform/script/values.h"

#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/script/calls.h"
#include "platform/script/interpreter.h"
#include "platform/text.h"

namespace ostrada {
namespace {

// Above 2^53 a double skips integers, so PushOne hands larger ones to a script as text, and
// ReadText accepts text for integer shapes that reach this far. 9007199254740992 is pushed as a
// number, 9007199254740993 as text.
constexpr std::int64_t kLargestExactInteger = std::int64_t{1} << 53;
// 2^63 is itself a double but one more than the largest int64, so the range test excludes it;
// converting a number outside that range would be undefined.
constexpr double kBeyondInt64 = 0x1p63;
constexpr int kWorkingSlots = 8;

// The view points into Lua's own memory and is valid only while the string stays reachable there.
// The explicit size keeps zero bytes inside the text.
std::string_view TextAt(lua_State* L, int index) {
  std::size_t size;
  const char* data = lua_tolstring(L, index, &size);
  return {data, size};
}

Value Unbox(Box& box) {
  if (box.kind == Value::Kind::Small) return Value::Small(*box.type, box.Payload(), Value::kSmallSize);
  if (box.kind == Value::Kind::Instance) return Value::Instance(*box.type, box.Held());
  return Value::FromCell(std::static_pointer_cast<ObjectCell>(box.Held()));
}

Fit ReadNumber(double number, const Shape& shape, Value& out) {
  if (shape.kind == Shape::Kind::Any || (shape.kind == Shape::Kind::Number && !std::isnan(number))) {
    out = Value::Number(number);
    return Fit::Exact;
  }
  // NaN fails both comparisons, so it is refused here before the conversion to an integer.
  if (shape.kind != Shape::Kind::Integer || !(number >= -kBeyondInt64 && number < kBeyondInt64)) return Fit::None;
  const auto whole = static_cast<std::int64_t>(number);
  if (whole < shape.min || whole > shape.max) return Fit::None;
  out = Value::Integer(whole);
  // 3.0 is Exact. 2.5 is cut to 2, which differs from it, so it is Loose for a plain integer and
  // None where the shape carries a type.
  return static_cast<double>(whole) == number ? Fit::Exact : shape.type ? Fit::None : Fit::Loose;
}

Fit ReadText(lua_State* L, std::string_view text, const Shape& shape, Value& out, bool borrow) {
  if (shape.kind == Shape::Kind::Text || shape.kind == Shape::Kind::Any) {
    // Text is borrowed only for a Text shape whose caller asked for it; an Any shape gets its own
    // copy.
    out = borrow && shape.kind == Shape::Kind::Text ? Value::BorrowedText(text) : Value::Text(std::string(text));
    return Fit::Exact;
  }
  // Only shapes that reach beyond 2^53 take digits as text; a narrower integer refuses "12".
  if (shape.kind == Shape::Kind::Integer && shape.max > kLargestExactInteger) {
    const auto whole = TryParseInt64(text);
    out = whole ? Value::Integer(*whole) : Value();
  } else if (shape.kind == Shape::Kind::Type) {
    out = Value::Type(Interpreter::Of(L).classes.Find(text));
  } else {
    return Fit::None;
  }
  return !out.IsNil() && out.Fits(shape) ? Fit::Loose : Fit::None;
}

Fit ReadBox(Box& box, const Shape& shape, Value& out) {
  const bool wanted =
      shape.kind == Shape::Kind::Any ||
      ((shape.kind == Shape::Kind::Object || shape.kind == Shape::Kind::Record) && box.type->IsA(*shape.type));
  if (!wanted || !box.IsAlive()) return Fit::None;
  out = Unbox(box);
  return Fit::Exact;
}

Fit ReadList(lua_State* L, int index, const Shape& element, Value& out) {
  luaL_checkstack(L, kWorkingSlots, nullptr);
  std::vector<Value> items;
  Fit fit = Fit::Exact;
  // Stops at the first element that does not fit; otherwise the list is as good as its worst
  // element, so one Loose among Exact ones makes it Loose. An empty table is an Exact empty list.
  // Raw access ignores metamethods.
  for (std::size_t i = 1, count = lua_objlen(L, index); i <= count && fit != Fit::None; ++i) {
    lua_rawgeti(L, index, static_cast<int>(i));
    fit = std::min(fit, Read(L, lua_gettop(L), element, items.emplace_back()));
    lua_pop(L, 1);
  }
  out = Value::Collection(Value::Kind::List, std::move(items));
  return fit;
}

Fit ReadMap(lua_State* L, int index, const Shape& shape, Value& out) {
  luaL_checkstack(L, kWorkingSlots, nullptr);
  std::vector<Value> items;
  Fit fit = Fit::Exact;
  for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
    // Keys and values alternate in one flat vector, the layout that PushTable expects. The two
    // reads stay separate statements because the second emplace_back may move the item that the
    // first one filled.
    fit = std::min(fit, Read(L, lua_gettop(L) - 1, *shape.key, items.emplace_back()));
    fit = std::min(fit, Read(L, lua_gettop(L), *shape.element, items.emplace_back()));
  }
  out = Value::Collection(Value::Kind::Map, std::move(items));
  return fit;
}

Fit ReadReference(lua_State* L, int index, const Shape& shape, Shape::Kind kind, Value& out) {
  // A reference fits a shape of its own kind or Any. For coroutines and foreign userdata the kind
  // is Any itself, so nothing narrower takes them.
  if (shape.kind != kind && shape.kind != Shape::Kind::Any) return Fit::None;
  out = Value::Script(Interpreter::Of(L).Hold(L, index));
  return Fit::Exact;
}

Fit ReadTable(lua_State* L, int index, const Shape& shape, Value& out) {
  if (shape.kind == Shape::Kind::List) return ReadList(L, index, *shape.element, out);
  if (shape.kind == Shape::Kind::Map) return ReadMap(L, index, shape, out);
  if (shape.kind != Shape::Kind::Type) return ReadReference(L, index, shape, Shape::Kind::Table, out);
  out = Value::Type(Interpreter::Of(L).classes.TypeOfTable(lua_topointer(L, index)));
  return out.IsNil() ? Fit::None : Fit::Exact;
}

Box& PushBox(lua_State* L, const Value& value, std::size_t payload_size) {
  // The metatable comes first: making it may fail, and a box must never be left without its finaliser.
  Interpreter::Of(L).classes.PushMetatable(L, *value.HeldType(), value.GetKind() != Value::Kind::Small);
  // The address stays null until the caller has filled the payload, and FinalizeBox leaves a box
  // without an address alone.
  Box& box = *new (lua_newuserdata(L, sizeof(Box) + payload_size))
                 Box{&Box::kMark, value.HeldType(), nullptr, nullptr, value.GetKind()};
  lua_insert(L, -2);
  lua_setmetatable(L, -2);
  return box;
}

void PushSmall(lua_State* L, const Value& value) {
  Box& box = PushBox(L, value, Value::kSmallSize);
  // memcpy returns its destination, so the box's address is its own payload and not the Value's
  // storage.
  box.address = std::memcpy(box.Payload(), value.Address(), Value::kSmallSize);
}

/// One native object is one script value: the box that a script still holds is found again by the object's address.
void PushShared(lua_State* L, const Value& value) {
  auto* cell = value.GetKind() == Value::Kind::Object ? static_cast<ObjectCell*>(value.Held().get()) : nullptr;
  // An object that is no longer live reaches the script as nil.
  if (cell && !cell->live) return lua_pushnil(L);
  void* address = value.Address();

  Interpreter::Of(L).classes.PushBoxes(L);
  lua_pushlightuserdata(L, value.Held().get());
  lua_rawget(L, -2);
  const Box* known = static_cast<Box*>(lua_touserdata(L, -1));
  // A known box is used again only if it has not been finalised and its type covers the value's. A
  // box known as a base class does not serve for a derived one, so a new box takes its place in
  // the table.
  if (!known || !known->address || !known->type->IsA(*value.HeldType())) {
    lua_pop(L, 1);
    Box& box = PushBox(L, value, sizeof(std::shared_ptr<void>));
    new (box.Payload()) std::shared_ptr<void>(value.Held());
    box.address = address;
    box.cell = cell;
    lua_pushlightuserdata(L, value.Held().get());
    lua_pushvalue(L, -2);
    // The stack is boxes, box, key, box, hence -4; the remove below then leaves only the box.
    lua_rawset(L, -4);
  }
  lua_remove(L, -2);
}

void PushTable(lua_State* L, const Value& value) {
  const std::vector<Value>& items = value.Items();
  const bool is_list = value.GetKind() == Value::Kind::List;
  lua_createtable(L, is_list ? static_cast<int>(items.size()) : 0, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A map's index moves twice per pass: for {"a", 1, "b", 2} the first pass pushes item 0 as key
    // and item 1 as value, and the next one starts at 2. A list counts its keys from 1.
    is_list ? lua_pushnumber(L, static_cast<double>(i + 1)) : PushOne(L, items[i++]);
    PushOne(L, items[i]);
    // Lua raises an error for a nil key, which a destroyed object used as a key turns into, so
    // such a pair is dropped.
    lua_isnil(L, -2) ? lua_pop(L, 2) : lua_rawset(L, -3);
  }
}

void PushReference(lua_State* L, const ScriptReference& reference) {
  // A slot number means something only in the registry it came from, so a reference of another
  // state becomes nil.
  if (reference.link.get() != &Interpreter::Of(L).Link()) return lua_pushnil(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference.slot);
}

}  // namespace

int FinalizeBox(lua_State* L) {
  Box* box = Box::At(L, 1);
  // Swapping the address for null makes a second call do nothing, so the share is released once.
  // Small boxes hold plain bytes and have nothing to release.
  if (box && box->kind != Value::Kind::Small && std::exchange(box->address, nullptr)) box->Held().~shared_ptr();
  return 0;
}

// The index must not be relative to the top, because reading a table pushes values above it. On
// None, `out` may hold a leftover and must not be used. Nothing is converted to a flag: only a
// real boolean fits one.
Fit Read(lua_State* L, int index, const Shape& shape, Value& out, bool borrow) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      out = {};
      return shape.nullable ? Fit::Exact : Fit::None;
    case LUA_TBOOLEAN:
      out = Value::Flag(lua_toboolean(L, index));
      return shape.kind == Shape::Kind::Flag || shape.kind == Shape::Kind::Any ? Fit::Exact : Fit::None;
    case LUA_TNUMBER:
      return ReadNumber(lua_tonumber(L, index), shape, out);
    case LUA_TSTRING:
      return ReadText(L, TextAt(L, index), shape, out, borrow);
    case LUA_TTABLE:
      return ReadTable(L, index, shape, out);
    case LUA_TFUNCTION:
      return ReadReference(L, index, shape, Shape::Kind::Function, out);
    default:
      if (Box* box = Box::At(L, index)) return ReadBox(*box, shape, out);
      return ReadReference(L, index, shape, Shape::Kind::Any, out);
  }
}

Value ReadResult(lua_State* L, const Shape& shape) {
  Value result;
  if (Read(L, lua_gettop(L), shape, result) != Fit::None) return result;
  throw Error("the script must return {}, not {}", Expected(L, shape, lua_gettop(L)), Characterize(L, -1));
}

int Push(lua_State* L, const Value& value) {
  if (value.GetKind() != Value::Kind::Results) {
    PushOne(L, value);
    return 1;
  }
  // Each result takes its own stack slot, and an empty Results pushes nothing and returns 0.
  for (const Value& item : value.Items()) PushOne(L, item);
  return static_cast<int>(value.Items().size());
}

void PushOne(lua_State* L, const Value& value) {
  // Requested on every call, so nested tables and long results each make room for themselves.
  luaL_checkstack(L, kWorkingSlots, nullptr);
  switch (value.GetKind()) {
    case Value::Kind::Nil:
      return lua_pushnil(L);
    case Value::Kind::Flag:
      return lua_pushboolean(L, value.RawInteger() != 0);
    case Value::Kind::Integer:
      if (value.RawInteger() > kLargestExactInteger || value.RawInteger() < -kLargestExactInteger) {
        return PushText(L, value.ToString());
      }
      [[fallthrough]];
    case Value::Kind::Number:
      return lua_pushnumber(L, value.RawNumber());
    case Value::Kind::Text:
      return PushText(L, value.RawText());
    case Value::Kind::Small:
      return PushSmall(L, value);
    case Value::Kind::Object:
    case Value::Kind::Instance:
      return PushShared(L, value);
    case Value::Kind::List:
    case Value::Kind::Map:
      return PushTable(L, value);
    case Value::Kind::Results:
      // Where exactly one value must be pushed, such as a table field, the first result stands for
      // all, or nil if there is none.
      return PushOne(L, value.Items().empty() ? Value() : value.Items().front());
    case Value::Kind::Script:
      return PushReference(L, *static_cast<const ScriptReference*>(value.Held().get()));
    case Value::Kind::Delegate:
      return PushDelegate(L, std::static_pointer_cast<NativeDelegate>(value.Held()));
    case Value::Kind::Type:
      return Interpreter::Of(L).classes.PushTable(L, *value.HeldType());
  }
}

/// Names classes as scripts find them.
class PathWords : public ShapeWords {
 public:
  explicit PathWords(lua_State* L, bool ranges = false) : ShapeWords(ranges), classes_(Interpreter::Of(L).classes) {}

 protected:
  std::string Class(const TypeInfo& type) const override { return classes_.PathOf(type); }

 private:
  const Classes& classes_;
};

std::string Expected(lua_State* L, const Shape& shape, int offered) {
  // The range is spelled out only when the offered value is a number, where it may be the reason
  // for the refusal. An index of 0 means that nothing was offered.
  return PathWords(L, offered && lua_type(L, offered) == LUA_TNUMBER).WithArticle(shape);
}

std::string Characterize(lua_State* L, int index) {
  if (const Box* box = Box::At(L, index)) {
    const Shape shape{.kind = Shape::Kind::Record, .type = box->type};
    // Says "destroyed" for a dead box, since naming the class alone would make a message that
    // expects this very class contradict itself.
    return box->IsAlive() ? Expected(L, shape) : "a destroyed " + PathWords(L).Of(shape);
  }
  if (lua_type(L, index) == LUA_TNUMBER) return fmt::format("the number {}", lua_tonumber(L, index));
  return lua_isnoneornil(L, index) ? "nil" : fmt::format("a {}", luaL_typename(L, index));
}

}  // namespace ostrada

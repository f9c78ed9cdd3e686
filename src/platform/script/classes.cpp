/*
 * Builds what scripts see of a native type: its class table, the metatables of its instances, and
 * the table of members behind both. Each is made on first use, kept in the registry, and found
 * again through the type's `Entry`. Members are gathered first, with those of the bases merged in,
 * and the accessors close over that table, so inherited names need no walk up the bases. `PlaceOf`
 * decides where a class table is stored, which is why `Bind` records the path before it makes the
 * table.
 */
#include "platform/script/classes.h"

#include "platform/error.h"
#include "platform/script/calls.h"
#include "platform/script/interpreter.h"
#include "platform/text.h"

namespace ostrada {
namespace {

// `PushMembers` calls itself for each base with its own values still on the stack, so every level
// asks for room again.
constexpr int kWorkingSlots = 12;

// The four accessors have the table of members as their first upvalue, and the type as their second.

const TypeInfo& AccessedType(lua_State* L) {
  return *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
}

/// Pushes the member that the key at index 2 names, and returns it when it is a variable.
const Variable* PushMember(lua_State* L) {
  // The table holds functions and light userdata only, and `lua_touserdata` gives null for a
  // function or nil. The member stays on the stack, so a caller that gets null can return it as it
  // is.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  return static_cast<const Variable*>(lua_touserdata(L, -1));
}

std::string KeyText(lua_State* L) { return lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : Characterize(L, 2); }

int IndexInstance(lua_State* L) {
  const Variable* variable = PushMember(L);
  return variable ? ReadVariable(L, *variable) : 1;
}

int AssignInstance(lua_State* L) {
  lua_settop(L, 3);
  const Variable* variable = PushMember(L);
  if (!variable) throw Error("{} has no field {}", AccessedType(L).name, KeyText(L));
  WriteVariable(L, *variable);
  return 0;
}

// Tries a member, then a nested type: the key "EnumInitState" on `AssetBundleManager` looks for
// the type "AssetBundleManager.EnumInitState". A variable that needs an instance reads as nil
// here.
int IndexClass(lua_State* L) {
  if (const Variable* variable = PushMember(L)) return variable->owner ? 0 : ReadVariable(L, *variable);
  if (!lua_isnil(L, -1)) return 1;
  return Push(L, Value::Type(TypeInfo::Find(fmt::format("{}.{}", AccessedType(L).name, KeyText(L)))));
}

/// Scripts may add their own helpers to a class table.
int AssignClass(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 3);
  if (const Variable* variable = PushMember(L)) {
    WriteVariable(L, *variable);
  } else {
    // Drops the nil or function that `PushMember` left, so that the key and value are on top for
    // `lua_rawset`. The helper lands in the class table alone; instances look in the members and
    // do not see it.
    lua_settop(L, 3);
    lua_rawset(L, 1);
  }
  return 0;
}

// Runs only for names that the module does not hold yet. `PushTable` stores an engine class there
// unless the class was bound elsewhere.
int IndexEngineModule(lua_State* L) {
  const TypeInfo* type = TypeInfo::Find(KeyText(L));
  return type && type->is_engine ? Push(L, Value::Type(type)) : 0;
}

int SameObject(lua_State* L) {
  lua_pushboolean(L, lua_rawequal(L, 1, 2));
  return 1;
}

int ToText(lua_State* L) {
  Value value;
  const bool alive = Read(L, 1, Convert<Value>::kShape, value) != Fit::None;
  PushText(L, alive ? value.ToString() : Characterize(L, 1));
  return 1;
}

void SetField(lua_State* L, const char* name, lua_CFunction function) {
  lua_pushcfunction(L, function);
  lua_setfield(L, -2, name);
}

/// Copies the table on top into the one below it, and pops it.
void MergeDown(lua_State* L) {
  // With the target, source, key and value on the stack, the key is copied beneath the value.
  // `lua_rawset` then takes that copy and the value, and leaves the first key for `lua_next`. A
  // name that the target already has is overwritten.
  for (lua_pushnil(L); lua_next(L, -2); lua_rawset(L, -5)) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
  }
  lua_pop(L, 1);
}

/// Leaves the value on top where it is, and returns the registry slot that keeps it.
int Keep(lua_State* L) {
  lua_pushvalue(L, -1);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

// For "A.B.C" it makes the tables `A` and `B` where they are nil, then sets `C`. Without
// `replace`, a last name that is already in use stays as it is. Something other than a table in
// the middle of the path ends the walk with nothing stored. Access is raw, so the metatable of
// `Engine` is not triggered.
void StoreAtPath(lua_State* L, std::string_view path, bool replace) {
  const int value = lua_gettop(L);
  const std::vector<std::string_view> names = Split(path, '.');
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  for (const std::string_view& name : names) {
    // Compares addresses, not text, so that in "A.A" only the second name counts as the last.
    const bool last = &name == &names.back();
    PushText(L, name);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1) || (last && replace)) {
      lua_pop(L, 1);
      last ? lua_pushvalue(L, value) : lua_newtable(L);
      PushText(L, name);
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    }
    if (!lua_istable(L, -1)) break;
    lua_remove(L, -2);
  }
  lua_settop(L, value - 1);
}

void Classes::Open(lua_State* L) {
  lua_newtable(L);
  lua_newtable(L);
  // Weak values let the collector take a box that nothing but this table refers to.
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  boxes_ = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);
  lua_newtable(L);
  SetField(L, "__index", Guarded<IndexEngineModule>);
  lua_setmetatable(L, -2);
  StoreAtPath(L, kEngineModule);
}

void Classes::Bind(lua_State* L, std::string_view path, const TypeInfo& type) {
  Entry& entry = EntryOf(type);
  // Only the first path is recorded; binding again stores the same table at another path too, but
  // `PathOf` keeps giving the first. The map's key is a view into `bound_path`, so that string
  // must not change afterwards and `entries_` must not be resized.
  if (entry.bound_path.empty()) types_by_path_.emplace(entry.bound_path = path, &type);
  PushTable(L, type);
  StoreAtPath(L, path);
}

const TypeInfo* Classes::Find(std::string_view name) const {
  if (const auto bound = types_by_path_.find(name); bound != types_by_path_.end()) return bound->second;
  if (const TypeInfo* type = TypeInfo::Find(name)) return type;
  // Drops the first part of a path, so "Engine.Vector2" is looked up as "Vector2". Comparing with
  // `PathOf` then rejects the same type under a wrong prefix.
  const TypeInfo* type = TypeInfo::Find(name.substr(name.find('.') + 1));
  return type && PathOf(*type) == name ? type : nullptr;
}

const TypeInfo* Classes::TypeOfTable(const void* table) const {
  const auto found = types_by_table_.find(table);
  return found == types_by_table_.end() ? nullptr : found->second;
}

std::string Classes::PathOf(const TypeInfo& type) const {
  switch (PlaceOf(type)) {
    case ClassPlace::Bound:
      return entries_[type.index].bound_path;
    case ClassPlace::Engine:
      return fmt::format("{}.{}", kEngineModule, type.name);
    case ClassPlace::Nested: {
      const std::size_t dot = type.name.rfind('.');
      // `PlaceOf` has already found the outer type, so the lookup is not null. If the outer type
      // is bound at "Game.Outer", its nested "Inner" is at "Game.Outer.Inner".
      return fmt::format("{}.{}", PathOf(*TypeInfo::Find(type.name.substr(0, dot))), type.name.substr(dot + 1));
    }
    case ClassPlace::Preloaded:
      break;
  }
  return std::string(type.name);
}

ClassPlace Classes::PlaceOf(const TypeInfo& type) const {
  if (!entries_[type.index].bound_path.empty()) return ClassPlace::Bound;
  if (type.is_engine) return ClassPlace::Engine;
  // `IndexClass` finds a nested type in the class that declares it.
  const std::size_t dot = type.name.rfind('.');
  return dot != type.name.npos && TypeInfo::Find(type.name.substr(0, dot)) ? ClassPlace::Nested : ClassPlace::Preloaded;
}

// Building the metatable also gives the class its place, as `PushMetatable` makes the class table
// first.
std::vector<std::string_view> Classes::OperatorsOf(lua_State* L, const TypeInfo& type) {
  std::vector<std::string_view> names;
  PushMetatable(L, type, false);
  for (const ScriptOperator& each : ScriptOperators()) {
    PushText(L, each.name);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) names.push_back(each.name);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return names;
}

Classes::Entry& Classes::EntryOf(const TypeInfo& type) {
  if (!type.members) throw Error("a value of a class without a description cannot reach scripts");
  return entries_[type.index];
}

void Classes::PushMembers(lua_State* L, const TypeInfo& type) {
  Entry& entry = EntryOf(type);
  luaL_checkstack(L, kWorkingSlots, nullptr);
  if (entry.members != LUA_NOREF) return lua_rawgeti(L, LUA_REGISTRYINDEX, entry.members);

  lua_newtable(L);
  // What these two do, the reference reads from ScriptOperators().
  if (type.bases.empty()) SetField(L, "__tostring", Guarded<ToText>);
  if (&type == &kTypeOf<Object>) SetField(L, "__eq", SameObject);
  // Later bases overwrite earlier ones, and the type's own members, added below, overwrite both.
  // One that is not `scripted` is skipped, so an inherited member of its name stays visible.
  for (const TypeInfo::Base& base : type.bases) {
    PushMembers(L, *base.type);
    MergeDown(L);
  }
  lua_pushnil(L);
  lua_setfield(L, -2, "New");  // a base's constructor does not make this class

  for (const Variable& variable : type.members->variables) {
    if (!variable.scripted) continue;
    PushText(L, variable.name);
    lua_pushlightuserdata(L, const_cast<Variable*>(&variable));
    lua_rawset(L, -3);
  }
  for (const Method& method : type.members->methods) {
    if (!method.scripted) continue;
    PushText(L, method.name);
    PushMethod(L, type, method);
    lua_rawset(L, -3);
  }
  entry.members = Keep(L);
}

/// Pushes a metatable that scripts cannot get at.
void Classes::PushAccessors(lua_State* L, const TypeInfo& type, lua_CFunction index, lua_CFunction new_index) {
  lua_newtable(L);
  for (const auto& [name, accessor] : {std::pair{"__index", index}, {"__newindex", new_index}}) {
    PushMembers(L, type);
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushcclosure(L, accessor, 2);
    lua_setfield(L, -2, name);
  }
  PushText(L, type.name);
  // With this field set, `getmetatable` returns the type's name and `setmetatable` raises an
  // error.
  lua_setfield(L, -2, "__metatable");
}

void Classes::PushTable(lua_State* L, const TypeInfo& type) {
  Entry& entry = EntryOf(type);
  if (entry.table != LUA_NOREF) return lua_rawgeti(L, LUA_REGISTRYINDEX, entry.table);

  luaL_checkstack(L, kWorkingSlots, nullptr);
  lua_newtable(L);
  PushAccessors(L, type, Guarded<IndexClass>, Guarded<AssignClass>);
  lua_setmetatable(L, -2);
  entry.table = Keep(L);
  // The registry keeps the table alive, so its address cannot pass to another table while the
  // state is open.
  types_by_table_.emplace(lua_topointer(L, -1), &type);

  // A bound type has its place already, and a nested one needs none: the class that declares it finds it.
  if (const ClassPlace place = PlaceOf(type); place == ClassPlace::Bound || place == ClassPlace::Nested) return;
  lua_pushvalue(L, -1);
  StoreAtPath(L, PathOf(type), false);
}

void Classes::PushMetatable(lua_State* L, const TypeInfo& type, bool finalized) {
  int& slot = EntryOf(type).metatables[finalized];
  if (slot != LUA_NOREF) return lua_rawgeti(L, LUA_REGISTRYINDEX, slot);

  // Makes the class table for its effect alone: the class takes its place as soon as scripts meet
  // an instance.
  PushTable(L, type);
  lua_pop(L, 1);
  PushAccessors(L, type, Guarded<IndexInstance>, Guarded<AssignInstance>);
  PushMembers(L, type);
  // Lua looks for metamethods in the metatable itself and not through `__index`, so they are
  // copied there. Those the type lacks are nil, and storing nil adds nothing.
  for (const ScriptOperator& each : ScriptOperators()) {
    PushText(L, each.name);
    lua_rawget(L, -2);
    PushText(L, each.name);
    lua_insert(L, -2);
    lua_rawset(L, -4);
  }
  lua_pop(L, 1);
  if (finalized) SetField(L, "__gc", FinalizeBox);
  slot = Keep(L);
}

}  // namespace ostrada

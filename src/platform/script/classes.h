#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "platform/script.h"
#include "platform/type_info.h"

namespace ostrada {

/// The class tables and metatables of one state, each built from its type's description when it is first needed.
class Classes {
 public:
  static constexpr std::string_view kEngineModule = "Engine";

  /// Makes the module `Engine`, which builds its classes as scripts name them.
  void Open(lua_State* L);

  void Bind(lua_State* L, std::string_view path, const TypeInfo& type);

  /// By its path or its name; null when there is none.
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* TypeOfTable(const void* table) const;
  /// Where scripts find the class: at the path it was bound to, in `Engine`, inside the class that declares it, or as
  /// a global of its name once a script requires it.
  std::string PathOf(const TypeInfo& type) const;
  ClassPlace PlaceOf(const TypeInfo& type) const;
  /// The metamethods that its instances have, by their Lua names, in the order of `ScriptOperators`.
  std::vector<std::string_view> OperatorsOf(lua_State* L, const TypeInfo& type);

  /// A type that was not bound takes its place now, unless a script has put something else there.
  void PushTable(lua_State* L, const TypeInfo& type);
  void PushMetatable(lua_State* L, const TypeInfo& type, bool finalized);

  /// The weak table of living boxes, by what they hold.
  void PushBoxes(lua_State* L) const { lua_rawgeti(L, LUA_REGISTRYINDEX, boxes_); }

 private:
  /// Registry slots.
  struct Entry {
    int members = LUA_NOREF;  ///< By name: a function, or a `Variable` as light userdata. Inherited ones too.
    int table = LUA_NOREF;
    int metatables[2] = {LUA_NOREF, LUA_NOREF};  ///< Without and with a finaliser.
    std::string bound_path;
  };

  Entry& EntryOf(const TypeInfo& type);
  void PushMembers(lua_State* L, const TypeInfo& type);
  void PushAccessors(lua_State* L, const TypeInfo& type, lua_CFunction index, lua_CFunction new_index);

  std::vector<Entry> entries_{TypeInfo::All().size()};
  std::unordered_map<const void*, const TypeInfo*> types_by_table_;
  std::unordered_map<std::string_view, const TypeInfo*> types_by_path_;
  int boxes_ = LUA_NOREF;
};

/// Pops a value and stores it at a dotted global path, making the tables on the way.
void StoreAtPath(lua_State* L, std::string_view path, bool replace = true);

}  // namespace ostrada

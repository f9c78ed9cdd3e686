/*
 * Keeps the program's one catalogue of described types and delegates, and answers lookups and
 * calls by name from it. Registering a type builds a TypeBuilderCore, which enters the type in the
 * catalogue; the calls that describe it then fill its Members, with names and notes going to the
 * member added last. Later, FindVariable and FindMethod search a type and its bases, CallMethod
 * picks an overload, and StoredVariables gives the flattened list of what is stored. Registration
 * has to be over before StoredVariables is first called, because its lists are made once.
 */
#include "platform/type_info.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <typeindex>
#include <unordered_map>

#include "platform/describe.h"
#include "platform/text.h"

namespace ostrada {
namespace {

/// Filled while the program's statics are initialised.
struct Catalogue {
  // In order of registration; a type's index is its place here.
  std::vector<const TypeInfo*> all;
  // The keys are views of the strings in names, not copies.
  std::unordered_map<std::string_view, const TypeInfo*> by_name;
  std::unordered_map<std::type_index, const TypeInfo*> by_native;
  // A deque leaves its elements in place when it grows at the end. In a vector the strings would
  // move, and the keys of by_name with them would point at freed memory.
  std::deque<std::string> names;
  // A deque for the same reason: each TypeInfo and its builder keep the address of their entry.
  std::deque<Members> members;
  // A vector, which may move its elements, so a pointer or span from DelegateType holds only until
  // the next delegate is registered.
  std::vector<DelegateType> delegates;
};

// Made at the first call, so a static in any source file can register before the statics of this
// one have been initialised.
Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

template <class Map, class Key>
const TypeInfo* Lookup(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

// The pointer to member chooses the list, so variables and methods share one search. A type's own
// members come before its bases, so a name declared again hides the base's; among several bases
// the first that has the name wins, with its own bases searched before the next.
template <class Member>
const Member* FindMember(const TypeInfo& type, std::vector<Member> Members::*list, std::string_view name) {
  // The builder sets members, so a type without them has not been described, and its bases are not
  // searched either.
  if (!type.members) return nullptr;
  for (const Member& member : type.members->*list) {
    if (member.name == name) return &member;
  }
  for (const TypeInfo::Base& base : type.bases) {
    if (const Member* member = FindMember(*base.type, list, name)) return member;
  }
  return nullptr;
}

// Goes through the bases first, the reverse of FindMember: if a base stores a and b and the class
// adds c, the list is a, b, c.
void CollectStored(const TypeInfo& type, std::vector<const Variable*>& stored) {
  if (!type.members) return;
  for (const TypeInfo::Base& base : type.bases) CollectStored(*base.type, stored);
  for (const Variable& variable : type.members->variables) {
    if (variable.stored) stored.push_back(&variable);
  }
}

}  // namespace

const TypeInfo* TypeInfo::Find(std::string_view name) { return Lookup(TheCatalogue().by_name, name); }
const TypeInfo* TypeInfo::Find(const std::type_info& native) { return Lookup(TheCatalogue().by_native, native); }
std::span<const TypeInfo* const> TypeInfo::All() { return TheCatalogue().all; }
std::span<const DelegateType> DelegateType::All() { return TheCatalogue().delegates; }

const DelegateType* DelegateType::Find(std::string_view path) {
  const auto found = std::ranges::find(TheCatalogue().delegates, path, &DelegateType::path);
  return found == TheCatalogue().delegates.end() ? nullptr : &*found;
}

const Variable* FindVariable(const TypeInfo& type, std::string_view name) {
  return FindMember(type, &Members::variables, name);
}

const Method* FindMethod(const TypeInfo& type, std::string_view name) {
  return FindMember(type, &Members::methods, name);
}

// Makes the lists of all types at the first call and only indexes them afterwards. They are sized
// by the catalogue at that moment, so a type registered later would have no place in them.
std::span<const Variable* const> StoredVariables(const TypeInfo& type) {
  // Not known before now: a base may be described after the classes that derive from it.
  static const auto by_index = [] {
    std::vector<std::vector<const Variable*>> lists(TypeInfo::All().size());
    for (const TypeInfo* each : TypeInfo::All()) CollectStored(*each, lists[each->index]);
    return lists;
  }();
  // An undescribed type was given no index by a builder, so its index must not be used to choose a
  // list.
  if (!type.members) return {};
  return by_index[type.index];
}

// The first overload that accepts the arguments is called; there is no search for a better one. An
// integer also fits a number parameter, so an overload for integers has to be registered before
// one for numbers. The counts must match, as defaults are not filled in here. Overloads of the
// same name in a base are not tried once the class has its own.
Value CallMethod(const Value& self, std::string_view name, std::span<const Value> arguments) {
  if (!self.HeldType()) throw Error("cannot call {} on {}", name, self.ToString());
  if (const Method* method = FindMethod(*self.HeldType(), name)) {
    const auto fits = [](const Value& argument, const Shape* shape) { return argument.Fits(*shape); };
    for (const Overload& overload : method->overloads) {
      if (!std::ranges::equal(arguments, overload.parameters, fits)) continue;
      // An overload without an owner gets a null self. The owner may be a base of the held type,
      // so Address is told which class is wanted.
      return overload.call(overload.owner ? self.Address(*overload.owner) : nullptr, arguments.data());
    }
  }
  throw Error("{} has no method {} that takes these {} arguments", self.HeldType()->name, name, arguments.size());
}

namespace detail {

bool RegisterDelegate(DelegateType&& delegate) {
  if (DelegateType::Find(delegate.path)) throw Error("the delegate type {} is registered twice", delegate.path);
  TheCatalogue().delegates.push_back(std::move(delegate));
  return true;
}

TypeBuilderCore::TypeBuilderCore(TypeInfo& type, const std::type_info& native, std::string_view name, bool is_engine)
    : type_(type), members_(TheCatalogue().members.emplace_back()) {
  Catalogue& catalogue = TheCatalogue();
  // type.name needs a string that outlives this constructor, so the text is put in names first. A
  // name such as "a::b" is found as "a.b".
  type.name = catalogue.names.emplace_back(ReplaceAll(name, "::", "."));
  type.is_engine = is_engine;
  // Must be read before the push_back below, while the size is still this type's place.
  type.index = catalogue.all.size();
  type.members = &members_;
  catalogue.all.push_back(&type);
  if (!catalogue.by_name.emplace(type.name, &type).second || !catalogue.by_native.emplace(native, &type).second) {
    throw Error("the type {} is registered twice", type.name);
  }
}

void TypeBuilderCore::SetFile(std::string_view file) {
  // The compiler may have been given the file by an absolute path or a relative one.
  constexpr std::string_view kSources = "src/";
  // Looks for the last "src/" that is a whole folder name. In "project/src/ui/mysrc/a.cpp" the one
  // inside "mysrc/" follows a y and is passed over, and the folder becomes "ui/mysrc". A file
  // directly in src gets an empty folder.
  std::size_t start = file.rfind(kSources);
  while (start != file.npos && start > 0 && file[start - 1] != '/') start = file.rfind(kSources, start - 1);
  if (start == file.npos) return;
  const std::string_view below = file.substr(start + kSources.size());
  const std::size_t slash = below.rfind('/');
  type_.folder = slash == below.npos ? std::string_view() : below.substr(0, slash);
}

// The next variable may move the vector's elements, so the kept pointers serve only for the calls
// that follow at once. Clearing last_overload_ matters because NameLast and NoteLast look at it
// first.
void TypeBuilderCore::AddVariable(Variable&& variable) {
  last_variable_ = &members_.variables.emplace_back(std::move(variable));
  last_scripted_ = &last_variable_->scripted;
  last_overload_ = nullptr;
}

// A constant is a variable with its value filled in, so FindVariable finds it and a note can
// follow it.
void TypeBuilderCore::AddConstant(std::string_view name, Value value) {
  AddVariable({.name = name, .constant = std::move(value)});
}

// Overloads of one name gather in one Method, in the order they are added, which is the order
// CallMethod tries them in. Names and notes go to the single overload, but scripted is shared by
// the whole method.
void TypeBuilderCore::AddOverload(std::string_view name, const TypeInfo* owner, Overload&& overload,
                                  std::vector<Value>&& defaults) {
  auto method = std::ranges::find(members_.methods, name, &Method::name);
  if (method == members_.methods.end()) method = members_.methods.insert(method, {.name = name});
  overload.owner = owner;
  overload.defaults = std::move(defaults);
  last_overload_ = &method->overloads.emplace_back(std::move(overload));
  last_scripted_ = &method->scripted;
  last_variable_ = nullptr;
}

}  // namespace detail

// Reads a plain name, or a callback with its own parameter names: "onDone(a, b)" gives the name
// onDone and the callback names a and b. Without a bracket find returns npos, substr takes the
// whole text, and the equal sizes end the work.
ParameterName::ParameterName(std::string_view text) : name(text.substr(0, text.find('('))) {
  if (name.size() == text.size()) return;
  names_callback = true;
  if (text.size() == name.size() + 2) return;  // "onDone()": called with nothing
  // The length leaves out the name and both brackets, 12 - 6 - 2 = 4 for "onDone(a, b)", which is
  // "a, b". The last character is taken to be the closing bracket without a look.
  for (std::string_view part : Split(text.substr(name.size() + 1, text.size() - name.size() - 2), ','))
    callback.push_back(Trim(part));
}

namespace detail {

// After a method these name its parameters; after a variable they name what its callback is given.
void TypeBuilderCore::NameLast(std::initializer_list<std::string_view> names) {
  if (last_overload_) {
    last_overload_->names.assign(names.begin(), names.end());
  } else if (last_variable_) {
    last_variable_->callback_names.assign(names);
  } else {
    throw Error("{}: parameters are named after the member they belong to", type_.name);
  }
}

void TypeBuilderCore::NoteLast(std::string_view note) {
  if (last_overload_) {
    last_overload_->note = note;
  } else if (last_variable_) {
    last_variable_->note = note;
  } else {
    throw Error("{}: a note follows the member that it is about", type_.name);
  }
}

}  // namespace detail
}  // namespace ostrada

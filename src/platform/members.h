#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace ostrada {

/// A native function, method or data member with its C++ type erased. The arguments must fit its shapes.
struct NativeCall {
  Value (*thunk)(const NativeCall&, void* self, const Value* arguments) = nullptr;
  alignas(void*) unsigned char target[2 * sizeof(void*)] = {};

  explicit operator bool() const { return thunk != nullptr; }
  Value operator()(void* self, const Value* arguments = nullptr) const { return thunk(*this, self, arguments); }
};

/// A parameter's name as a description gives it, parsed once for the argument errors and for the reference. A callback
/// also names what it calls back with, in parentheses: "onLoaded(bundle, path)", or "onDone()" for nothing.
struct ParameterName {
  ParameterName(std::string_view text);
  ParameterName(const char* text) : ParameterName(std::string_view(text)) {}

  std::string_view name;                   ///< "onLoaded"
  std::vector<std::string_view> callback;  ///< "bundle", "path"
  bool names_callback = false;             ///< It has the parentheses, empty or not.
};

/// A field, property or constant.
struct Variable {
  std::string_view name;
  const TypeInfo* owner = nullptr;  ///< Null when it is static.
  const Shape* shape = nullptr;     ///< What it reads as, and what it takes; null for a constant.
  NativeCall get;
  NativeCall set;
  Value constant;       ///< What it reads as when it has no `get`.
  bool stored = false;  ///< Scene files set it and copies take it over.
  bool scripted = true;
  /// For the script reference: what the name and the type leave a script author guessing; and for a variable that
  /// holds a callback or an event, the names of what it calls back with.
  std::string note;
  std::vector<std::string_view> callback_names;
};

struct Overload {
  const TypeInfo* owner = nullptr;  ///< Null when it is static.
  NativeCall call;
  std::span<const Shape* const> parameters;
  const Shape* result = nullptr;  ///< Null when it gives back nothing.
  std::vector<Value> defaults;    ///< Of the last parameters.
  bool variadic = false;          ///< The last parameter is `Arguments`.
  /// A name for each parameter, as scripts read it in the reference and in argument errors.
  std::vector<ParameterName> names;
  std::string note;  ///< What the name and the types leave a script author guessing; empty when nothing.
};

struct Method {
  std::string_view name;
  std::vector<Overload> overloads;
  bool scripted = true;
};

/// The members that a type declares itself, in the order of its description.
struct Members {
  std::vector<Variable> variables;
  std::vector<Method> methods;
};

/// A `std::function` on its way to a script.
struct NativeDelegate {
  std::shared_ptr<void> function;
  Overload overload;
};

/// Looks in the type, then in its bases. Null when none has it.
const Variable* FindVariable(const TypeInfo& type, std::string_view name);
const Method* FindMethod(const TypeInfo& type, std::string_view name);

/// The stored variables of the type and its bases, those of the bases first.
std::span<const Variable* const> StoredVariables(const TypeInfo& type);

/// Calls the first overload that `arguments` fit, as when a scene file names a button's handler. An error when none
/// does.
Value CallMethod(const Value& self, std::string_view name, std::span<const Value> arguments = {});

}  // namespace ostrada

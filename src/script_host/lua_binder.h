#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrada {

class ScriptState;
struct TypeInfo;

/// One module of the registry: a dotted path (empty for the globals) and the names that it holds, in their order.
struct RegistryModule {
  std::string_view path;  ///< A nested type's module is the class that declares it.
  std::vector<std::string_view> names;

  std::string PathOf(std::string_view name) const;
};

/// Says which classes the scripts find, and in which module. Their members come from their descriptions.
struct LuaBinder {
  static void Bind(ScriptState& state);

  /// What `Bind` puts in place, module by module.
  static std::span<const RegistryModule> Modules();
  /// The description of a class that a module lists; an error when there is none.
  static const TypeInfo& TypeAt(const RegistryModule& module, std::string_view name);
};

/// Offers the functions with which scripts make delegates by name: one for each registered `DelegateType`. Wherever a
/// delegate is expected, a plain script function does as well.
struct DelegateFactory {
  static void Init(ScriptState& state);
};

}  // namespace ostrada

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace ostrada {

class Value;
struct Members;
struct Shape;

/// What is known at run time about one class or enumeration. A `TypeBuilder` (describe.h) fills it before `main` runs;
/// afterwards it never changes, so any thread may read it.
struct TypeInfo {
  struct Base {
    const TypeInfo* type;
    void* (*upcast)(void*);
  };

  std::string_view name;   ///< Unique. A nested type's is "Outer.Inner". Empty when the type has no description.
  bool is_engine = false;  ///< Scripts find it in the module `Engine`.
  bool is_enumeration = false;
  std::size_t index = 0;  ///< Its place in `All()`.
  std::vector<Base> bases;
  const Members* members = nullptr;
  Value (*create)() = nullptr;   ///< Makes one with its default values; null when it needs arguments.
  std::uint8_t frame_calls = 0;  ///< For a behaviour: a bit for each `FrameCall` that it overrides.
  std::string_view folder;       ///< Of the file that describes it, below src/: "driving/vehicle".
  std::string about;             ///< One sentence on what it is for, for the script reference.

  /// Null when no such type is described.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& native);
  static std::span<const TypeInfo* const> All();

  bool IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    for (const Base& base : bases) {
      if (base.type->IsA(other)) return true;
    }
    return false;
  }

  /// The `target` part of the instance of this type at `address`; null when this type is no `target`.
  void* Cast(void* address, const TypeInfo& target) const {
    if (this == &target) return address;
    for (const Base& base : bases) {
      if (void* part = base.type->Cast(base.upcast(address), target)) return part;
    }
    return nullptr;
  }
};

/// A delegate type that scripts make from a function, by the path at which they find its constructor:
/// "UIView.ContextLoadedCallBack". Its shape's callback parameters and result say what it is called with. Entered
/// before `main` runs by `OSTRADA_REGISTER_DELEGATE` (describe.h), beside the class that declares it.
struct DelegateType {
  std::string_view path;
  const Shape* shape = nullptr;
  std::vector<std::string_view> names;  ///< Of what it calls back with, in order.
  std::string_view note;                ///< When it is called, where that is not plain.

  /// Null when no such delegate type is registered.
  static const DelegateType* Find(std::string_view path);
  /// In the order of their registration.
  static std::span<const DelegateType> All();
};

namespace detail {
bool RegisterDelegate(DelegateType&& delegate);

template <class T>
constinit inline TypeInfo type_storage;
}  // namespace detail

template <class T>
inline constexpr const TypeInfo& kTypeOf = detail::type_storage<T>;

}  // namespace ostrada

#pragma once

#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/core.h>

#include "platform/convert.h"
#include "platform/event.h"
#include "platform/members.h"
#include "platform/scene.h"

// One description per class serves scene loading, copying a template, the script binding and the script reference.
// It stands at the end of the class's .cpp file:
//
//   void Describe(TypeBuilder<CarParam>& type) {
//     type.About("The vehicle: its wheels, lights and parts, driven by torques.")
//         .Base<Behaviour>()
//         .Field("wheels", &CarParam::wheels)
//         .Property("Mass", &CarParam::Mass, &CarParam::SetMass)
//         .Note("In kilograms. Needs a Rigidbody on the object: an error without one.")
//         .Method("Motor", &CarParam::Motor)
//         .Parameters("torque");
//   }
//   OSTRADA_REGISTER(CarParam);
//
// `Parameters` names the parameters of the method just described, and `Note` tells what the member's name and types
// leave a script author guessing (units, side effects, order, timing, what it needs first); write none where the name
// says it all. A parameter that is a callback names what it calls back with: "onLoaded(bundle, path)".
//
// Wherever a method is expected, a function or a lambda without captures that takes the instance first will do.
// convert.h lists the types that members may have.

/// Enters a described type in the catalogue under its own name.
#define OSTRADA_REGISTER(T) OSTRADA_DETAIL_REGISTER(#T, false, T)
#define OSTRADA_REGISTER_AS(name, T) OSTRADA_DETAIL_REGISTER(name, false, T)

/// The same for the types of the platform layer, which scripts find in the module `Engine`.
#define OSTRADA_REGISTER_ENGINE(T) OSTRADA_DETAIL_REGISTER(#T, true, T)
#define OSTRADA_REGISTER_ENGINE_AS(name, T) OSTRADA_DETAIL_REGISTER(name, true, T)

/// Enters a delegate type, a `std::function`, under the path of its constructor in the scripts, with the names of what
/// it calls back with and, where it is not plain, a note on when it is called:
/// `OSTRADA_REGISTER_DELEGATE("UIView.ContextLoadedCallBack", ContextLoadedCallBack, {"context"});`
#define OSTRADA_REGISTER_DELEGATE(path, Function, ...)               \
  [[maybe_unused]] static const bool OSTRADA_DETAIL_NAME(__LINE__) = \
      ::ostrada::detail::RegisterDelegate({path, &::ostrada::ConvertOf<Function>::kShape, __VA_ARGS__})

#define OSTRADA_DETAIL_PASTE(a, b) a##b
#define OSTRADA_DETAIL_NAME(line) OSTRADA_DETAIL_PASTE(registration_, line)
#define OSTRADA_DETAIL_REGISTER(name, is_engine, T)                  \
  [[maybe_unused]] static const bool OSTRADA_DETAIL_NAME(__LINE__) = \
      ::ostrada::TypeBuilder<T>::Register(name, is_engine, Describe, __FILE__)

namespace ostrada {

/// The values of a method's last parameters when a script leaves them out or passes nil.
template <class... Ts>
std::vector<Value> Defaults(Ts&&... values) {
  return {Value::Of(std::forward<Ts>(values))...};
}

/// Picks one of a function's overloads by its parameters: `Pick<float>(&CarParam::RefreshSteer)`.
template <class... Args>
struct OverloadPicker {
  template <class Result>
  constexpr auto operator()(Result (*function)(Args...)) const {
    return function;
  }
  template <class Result, class Class>
  constexpr auto operator()(Result (Class::*method)(Args...)) const {
    return method;
  }
  template <class Result, class Class>
  constexpr auto operator()(Result (Class::*method)(Args...) const) const {
    return method;
  }
};
template <class... Args>
inline constexpr OverloadPicker<Args...> Pick;

template <>
struct Convert<Routine> {
  static constexpr Shape kShape{.kind = Shape::Kind::Record, .type = &kTypeOf<Routine>};
  static Routine From(const Value& value) { return std::move(*static_cast<Routine*>(value.Address())); }
  static Value To(Routine routine) { return Value::Of(std::make_shared<Routine>(std::move(routine))); }
};

namespace detail {

template <class R, class... Args>
struct Parameters {
  static_assert(!std::is_same_v<R, Routine> || ((!std::is_reference_v<Args> && !std::is_pointer_v<Args> &&
                                                 !std::is_same_v<Args, std::string_view>)&&...),
                "a routine outlives its call: it takes its arguments by value");
  using Result = R;

  template <class Self, class Target>
  static Overload Bind(Target target) {
    return {.call = Erase(Thunk<Target, Self, R, Args...>, target),
            .parameters = kShapesOf<Args...>,
            .result = kResultShapeOf<R>,
            .variadic = (std::is_same_v<std::remove_cvref_t<Args>, Arguments> || ...)};
  }
};

// Only the types of these matter.
template <class R, class... Args>
Parameters<R, Args...> AsStatic(R (*)(Args...));
template <class R, class Self, class... Args>
Parameters<R, Args...> AsMethod(R (*)(Self, Args...));
template <class R, class Class, class... Args>
Parameters<R, Args...> AsMethod(R (Class::*)(Args...));
template <class R, class Class, class... Args>
Parameters<R, Args...> AsMethod(R (Class::*)(Args...) const);

template <class Target>
auto ToPointer(Target target) {
  if constexpr (std::is_class_v<Target>) {
    return +target;
  } else {
    return target;
  }
}

template <class Self, class Pointer>
Value ReadData(const NativeCall& call, void* self, const Value*) {
  Pointer member;
  std::memcpy(&member, call.target, sizeof member);
  return Value::Of(std::as_const(static_cast<Self*>(self)->*member));
}

template <class Self, class Pointer>
Value WriteData(const NativeCall& call, void* self, const Value* arguments) {
  Pointer member;
  std::memcpy(&member, call.target, sizeof member);
  auto& data = static_cast<Self*>(self)->*member;
  data = ConvertOf<decltype(data)>::From(arguments[0]);
  return {};
}

/// A behaviour may keep its overrides private: then naming one fails, which tells as much as finding it.
template <class T>
constexpr std::uint8_t FrameCallsOf() {
  using Inherited = void (Behaviour::*)();
  constexpr bool inherited[] = {requires {{&T::Start} -> std::same_as<Inherited>;
}
, requires {
  { &T::FixedUpdate } -> std::same_as<Inherited>;
}
, requires {
  { &T::Update } -> std::same_as<Inherited>;
}
, requires {
  { &T::LateUpdate } -> std::same_as<Inherited>;
}
,
};  // namespace detail
std::uint8_t overridden = 0;
for (std::size_t call = 0; call < std::size(inherited); ++call) overridden |= !inherited[call] << call;
return overridden;
}  // namespace ostrada

/// The half of `TypeBuilder` that is the same for every type.
class TypeBuilderCore {
 protected:
  TypeBuilderCore(TypeInfo& type, const std::type_info& native, std::string_view name, bool is_engine);

  void AddVariable(Variable&& variable);
  void AddConstant(std::string_view name, Value value);
  void AddOverload(std::string_view name, const TypeInfo* owner, Overload&& overload, std::vector<Value>&& defaults);
  void HideLastFromScripts() { *last_scripted_ = false; }
  void NameLast(std::initializer_list<std::string_view> names);
  void NoteLast(std::string_view note);
  void SetFile(std::string_view file);

  TypeInfo& type_;

 private:
  Members& members_;
  bool* last_scripted_ = nullptr;
  Variable* last_variable_ = nullptr;
  Overload* last_overload_ = nullptr;
};

}  // namespace detail

template <class T>
class TypeBuilder : detail::TypeBuilderCore {
 public:
  /// One sentence on what the class is for.
  TypeBuilder& About(std::string_view sentence) {
    type_.about = sentence;
    return *this;
  }
  /// With the numbers that constants of the code decide, as `Note` takes them.
  template <class First, class... Rest>
  TypeBuilder& About(fmt::format_string<First, Rest...> sentence, First&& first, Rest&&... rest) {
    type_.about = fmt::format(sentence, std::forward<First>(first), std::forward<Rest>(rest)...);
    return *this;
  }

  /// A base class or an interface, whose members `T` inherits.
  template <class B>
  TypeBuilder& Base() {
    type_.bases.push_back({&kTypeOf<B>, [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }});
    return *this;
  }

  /// State that scene files set, copies take over, and scripts read and write: a data member, or a getter and a setter.
  /// Such a setter also runs on templates, and on components that have not been created yet.
  template <class... Accessors>
  TypeBuilder& Field(std::string_view name, Accessors... accessors) {
    Variable variable = ReadWrite(name, accessors...);
    variable.stored = true;
    AddVariable(std::move(variable));
    return *this;
  }

  /// Read and written by scripts only: a data member, or a getter and a setter.
  template <class... Accessors>
  TypeBuilder& Property(std::string_view name, Accessors... accessors) {
    AddVariable(ReadWrite(name, accessors...));
    return *this;
  }

  /// A data member or a getter.
  template <class Getter>
  TypeBuilder& ReadOnly(std::string_view name, Getter get) {
    AddVariable(Readable(name, get));
    return *this;
  }

  template <class Setter>
  TypeBuilder& WriteOnly(std::string_view name, Setter set) {
    const Overload setter = BindMethod(set);
    AddVariable({.name = name, .owner = &type_, .shape = setter.parameters[0], .set = setter.call});
    return *this;
  }

  /// Methods of one name are overloads. A call takes the first that fits exactly, or else the first that fits at all.
  template <class Target>
  TypeBuilder& Method(std::string_view name, Target target, std::vector<Value> defaults = {}) {
    AddOverload(name, &type_, BindMethod(target), std::move(defaults));
    return *this;
  }

  template <class Target>
  TypeBuilder& StaticMethod(std::string_view name, Target target, std::vector<Value> defaults = {}) {
    AddOverload(name, nullptr, BindStatic(target), std::move(defaults));
    return *this;
  }

  template <class Getter>
  TypeBuilder& StaticProperty(std::string_view name, Getter get) {
    const Overload getter = BindStatic(get);
    AddVariable({.name = name, .shape = getter.result, .get = getter.call});
    return *this;
  }

  template <class Getter, class Setter>
  TypeBuilder& StaticProperty(std::string_view name, Getter get, Setter set) {
    const Overload setter = BindStatic(set);
    AddVariable({.name = name, .shape = setter.parameters[0], .get = BindStatic(get).call, .set = setter.call});
    return *this;
  }

  /// A constant, or one value of an enumeration.
  template <class Type>
  TypeBuilder& Constant(std::string_view name, const Type& value) {
    AddConstant(name, Value::Of(value));
    return *this;
  }

  /// The function "New", which makes an asset or a shared instance.
  template <class... Args>
  TypeBuilder& Constructor(std::vector<Value> defaults = {}) {
    return StaticMethod("New", New<Args...>, std::move(defaults));
  }

  /// Names the parameters of the method just described, in order; or, after a variable that holds a callback or an
  /// event, what that calls back with.
  template <class... Names>
  TypeBuilder& Parameters(Names... names) {
    NameLast({std::string_view(names)...});
    return *this;
  }

  /// What the member just described leaves a script author guessing, in a line. A number that a constant of the
  /// code decides is passed as an argument and stands as "{}" in the text, so that the page changes with the constant:
  /// `.Note("Runs every {} seconds.", kSecondsBetweenChecks)`.
  TypeBuilder& Note(std::string_view note) {
    NoteLast(note);
    return *this;
  }
  template <class First, class... Rest>
  TypeBuilder& Note(fmt::format_string<First, Rest...> note, First&& first, Rest&&... rest) {
    NoteLast(fmt::format(note, std::forward<First>(first), std::forward<Rest>(rest)...));
    return *this;
  }

  /// Hides the member just described from scripts: it is there for scene files.
  TypeBuilder& SceneOnly() {
    HideLastFromScripts();
    return *this;
  }

  static bool Register(std::string_view name, bool is_engine, void (*describe)(TypeBuilder&), std::string_view file) {
    TypeBuilder builder(name, is_engine);
    builder.SetFile(file);
    describe(builder);
    return true;
  }

 private:
  TypeBuilder(std::string_view name, bool is_engine)
      : TypeBuilderCore(detail::type_storage<T>, typeid(T), name, is_engine) {
    if constexpr (std::is_enum_v<T>) {
      type_.is_enumeration = true;
      StaticMethod("IntToEnum", [](T number) { return number; }).Parameters("number");
    } else if constexpr (std::is_default_constructible_v<T>) {
      type_.create = [] { return Value::Of(New<>()); };
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) type_.frame_calls = detail::FrameCallsOf<T>();
  }

  template <class... Args>
  static auto New(Args... args) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return Make<T>(std::forward<Args>(args)...);
    } else {
      return std::make_shared<T>(std::forward<Args>(args)...);
    }
  }

  template <class Target>
  static Overload BindMethod(Target target) {
    const auto pointer = detail::ToPointer(target);
    return decltype(detail::AsMethod(pointer))::template Bind<T>(pointer);
  }

  template <class Target>
  static Overload BindStatic(Target target) {
    const auto pointer = detail::ToPointer(target);
    return decltype(detail::AsStatic(pointer))::template Bind<void>(pointer);
  }

  template <class Getter>
  Variable Readable(std::string_view name, Getter get) const {
    if constexpr (std::is_member_object_pointer_v<Getter>) {
      return {.name = name,
              .owner = &type_,
              .shape = &ConvertOf<decltype(std::declval<T&>().*get)>::kShape,
              .get = detail::Erase(detail::ReadData<T, Getter>, get)};
    } else {
      const Overload getter = BindMethod(get);
      return {.name = name, .owner = &type_, .shape = getter.result, .get = getter.call};
    }
  }

  template <class Data, class Class>
  Variable ReadWrite(std::string_view name, Data Class::*member) const {
    static_assert(!std::is_function_v<Data>, "a getter without a setter is ReadOnly");
    Variable variable = Readable(name, member);
    variable.shape = &Convert<Data>::kShape;
    variable.set = detail::Erase(detail::WriteData<T, Data Class::*>, member);
    return variable;
  }

  template <class Getter, class Setter>
  Variable ReadWrite(std::string_view name, Getter get, Setter set) const {
    Variable variable = Readable(name, get);
    const Overload setter = BindMethod(set);
    variable.shape = setter.parameters[0];
    variable.set = setter.call;
    return variable;
  }
};

}  // namespace ostrada

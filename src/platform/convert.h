/*
 * Converts between C++ types and script values at compile time, by choosing a specialisation of
 * Convert for each type. Value::Of packs through To; Value::As tests the shape and then unpacks
 * through From. For native functions, Erase stores the callable's bytes in a NativeCall and Thunk
 * restores it, unpacks the arguments, calls it and packs the result. Thunk does no test of its
 * own, so arguments must have been matched against the shapes beforehand. Shapes refer to one
 * another by address, which works because they are all static constants.
 */
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/bytes.h"
#include "platform/members.h"
#include "platform/script_reference.h"
#include "platform/value.h"

// How each C++ type crosses as a `Value`. A `Convert<T>` has the shape that values must fit, `From` to unpack one that
// does, and `To`.
//
//   T& of an object or record    must not be nil          std::optional<T>      T or nil
//   Ref<T>, T* of an object      may be nil               std::vector<T>        a sequence
//   std::shared_ptr<T>           one script value for     std::function         a function, or nil
//                                each instance            std::tuple            several results
//   T of a record                a copy                   const TypeInfo&       a class table
//   enumerations                 their numbers            Value                 anything
//
// A `std::shared_ptr` field may be nil, and so may a parameter that is optional or has a default; no other may.

namespace ostrada {

// Drops references and const, so that a parameter of type `const T&` finds the conversion of `T`.
template <class T>
using ConvertOf = Convert<std::remove_cvref_t<T>>;

namespace detail {

// Overloads and callback shapes point at these arrays rather than copy them; they last as long as
// the program.
template <class... Args>
inline constexpr std::array<const Shape*, sizeof...(Args)> kShapesOf{&ConvertOf<Args>::kShape...};

/// What a function gives back; null for nothing.
template <class Result>
inline constexpr const Shape* kResultShapeOf = &ConvertOf<Result>::kShape;
template <>
inline constexpr const Shape* kResultShapeOf<void> = nullptr;

}  // namespace detail

/// Records, and engine objects by reference.
template <class T>
struct Convert {
  // A type with no specialisation of its own ends up here, so one that is not a class stops
  // compilation with this message.
  static_assert(std::is_class_v<T>, "this type cannot cross as a Value");
  static constexpr bool kIsObject = std::is_base_of_v<Object, T>;
  static constexpr Shape kShape{.kind = kIsObject ? Shape::Kind::Object : Shape::Kind::Record, .type = &kTypeOf<T>};

  // The reference points at the instance behind the value, not at a copy, so something must keep
  // that instance alive while it is used.
  static T& From(const Value& value) { return *static_cast<T*>(value.Address(kTypeOf<T>)); }

  template <class Source>
  static Value To(Source&& source) {
    // An object crosses by its cell and is not copied. A small, trivially copyable record is
    // stored inside the value; any other is copied, or moved from a temporary, into a shared
    // instance.
    if constexpr (kIsObject) {
      return Value::FromCell(Ref<Object>(const_cast<T&>(source)).Cell());
    } else if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= Value::kSmallSize) {
      return Value::Small(kTypeOf<T>, &source, sizeof(T));
    } else {
      return Value::Instance(kTypeOf<T>, std::make_shared<T>(std::forward<Source>(source)));
    }
  }
};

template <>
struct Convert<Value> {
  static constexpr Shape kShape{.nullable = true};
  static const Value& From(const Value& value) { return value; }
  static Value To(Value value) { return value; }
};

template <>
struct Convert<std::nullptr_t> {
  // With no shape and no From, a null pointer can be handed to scripts but is no parameter type.
  static Value To(std::nullptr_t) { return {}; }
};

template <>
struct Convert<bool> {
  static constexpr Shape kShape{.kind = Shape::Kind::Flag};
  static bool From(const Value& value) { return value.RawInteger() != 0; }
  static Value To(bool flag) { return Value::Flag(flag); }
};

template <std::integral T>
struct Convert<T> {
  // The shape carries the range, so From can cast without a test: for std::uint8_t it is 0 to 255.
  // The maximum of std::uint64_t is cut to INT64_MAX, the most that a signed 64-bit integer holds.
  static constexpr Shape kShape{.kind = Shape::Kind::Integer,
                                .min = std::numeric_limits<T>::min(),
                                .max = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX)};
  static T From(const Value& value) { return static_cast<T>(value.RawInteger()); }
  static Value To(T integer) { return Value::Integer(static_cast<std::int64_t>(integer)); }
};

/// Scripts may pass any number, also one that the enumeration does not name.
template <class T>
requires std::is_enum_v<T>
struct Convert<T> {
  using Underlying = Convert<std::underlying_type_t<T>>;
  // The range is that of the underlying type, while `type` lets the shape tell which enumeration
  // is meant.
  static constexpr Shape kShape{
      .kind = Shape::Kind::Integer, .type = &kTypeOf<T>, .min = Underlying::kShape.min, .max = Underlying::kShape.max};
  static T From(const Value& value) { return static_cast<T>(value.RawInteger()); }
  static Value To(T enumerator) { return Value::Integer(static_cast<std::int64_t>(enumerator)); }
};

template <std::floating_point T>
struct Convert<T> {
  static constexpr Shape kShape{.kind = Shape::Kind::Number};
  static T From(const Value& value) { return static_cast<T>(value.RawNumber()); }
  static Value To(T number) { return Value::Number(number); }
};

template <>
struct Convert<std::string_view> {
  static constexpr Shape kShape{.kind = Shape::Kind::Text};
  // The view borrows the text of the value and must not outlive it; the std::string conversion
  // below makes a copy instead.
  static std::string_view From(const Value& value) { return value.RawText(); }
  static Value To(std::string_view text) { return Value::Text(std::string(text)); }
};

template <>
struct Convert<std::string> : Convert<std::string_view> {
  static std::string From(const Value& value) { return std::string(value.RawText()); }
  static Value To(std::string text) { return Value::Text(std::move(text)); }
};

// These two let C strings and literals be packed. A pointer must not be null, and the text ends at
// its first zero byte.
template <>
struct Convert<const char*> : Convert<std::string_view> {};
template <std::size_t N>
struct Convert<char[N]> : Convert<std::string_view> {};

// Bytes cross as one record instead of a list of numbers, and From refers to the held bytes
// without copying them.
template <>
struct Convert<Bytes> {
  static constexpr Shape kShape{.kind = Shape::Kind::Record, .type = &kTypeOf<Bytes>};
  static Bytes& From(const Value& value) { return *static_cast<Bytes*>(value.Address()); }
  static Value To(Bytes bytes) { return Value::Instance(kTypeOf<Bytes>, std::make_shared<Bytes>(std::move(bytes))); }
};

template <>
struct Convert<ByteView> : Convert<Bytes> {
  // A view owns nothing, so packing has to copy. Unpacking uses the inherited From, whose result
  // the view then covers.
  static Value To(ByteView bytes) { return Convert<Bytes>::To(Bytes(bytes.begin(), bytes.end())); }
};

template <>
struct Convert<TypeInfo> {
  static constexpr Shape kShape{.kind = Shape::Kind::Type};
  static const TypeInfo& From(const Value& value) { return *value.HeldType(); }
  static Value To(const TypeInfo& type) { return Value::Type(&type); }
};

template <class T>
struct Convert<T*> {
  using Pointee = Convert<std::remove_const_t<T>>;
  static_assert(Pointee::kShape.kind != Shape::Kind::Record, "a record crosses by std::shared_ptr or as a copy");
  static constexpr Shape kShape = Pointee::kShape.OrNil();
  // Gives a bare address without a share in the ownership, so it must not be kept beyond the life
  // of what the value holds.
  static T* From(const Value& value) { return value.IsNil() ? nullptr : &Pointee::From(value); }
  static Value To(T* pointer) { return pointer ? Pointee::To(*pointer) : Value(); }
};

template <class T>
struct Convert<Ref<T>> {
  static constexpr Shape kShape{.kind = Shape::Kind::Object, .nullable = true, .type = &kTypeOf<T>};
  static Ref<T> From(const Value& value) {
    // The cast is unchecked; it relies on the shape having admitted nothing but an object or nil.
    return Ref<T>::FromCell(std::static_pointer_cast<ObjectCell>(value.Held()));
  }
  static Value To(const Ref<T>& ref) { return Value::FromCell(ref.Cell()); }
};

template <class T>
struct Convert<std::shared_ptr<T>> {
  using Record = std::remove_const_t<T>;
  static constexpr Shape kShape{.kind = Shape::Kind::Record, .shared = true, .type = &kTypeOf<Record>};

  static std::shared_ptr<T> From(const Value& value) {
    if (value.IsNil()) return nullptr;
    T* record = static_cast<T*>(value.Address(kTypeOf<Record>));
    // Shares ownership with the value but points at the record, so the record lives as long as
    // either of them.
    if (value.GetKind() == Value::Kind::Instance) return {value.Held(), record};
    // A small record lives inside the value itself and has no owner to share. The value is copied
    // to the heap and the result points into that copy, so changes to it do not reach the
    // original.
    const auto copy = std::make_shared<Value>(value);
    return {copy, static_cast<T*>(copy->Address(kTypeOf<Record>))};
  }

  static Value To(const std::shared_ptr<T>& shared) {
    Record* record = const_cast<Record*>(shared.get());
    if constexpr (std::is_polymorphic_v<T>) {
      // When the instance is of a class derived from T that has type information, it crosses as
      // that class, so scripts see its actual type. The null test comes first because typeid on a
      // null polymorphic pointer throws.
      const TypeInfo* derived = record && typeid(*record) != typeid(T) ? TypeInfo::Find(typeid(*record)) : nullptr;
      // The cast to `void*` gives the start of the complete object, which may differ from `record`
      // when the class has several bases.
      if (derived) return Value::Instance(*derived, {shared, dynamic_cast<void*>(record)});
    }
    return Value::Instance(kTypeOf<Record>, {shared, record});
  }
};

template <class T>
struct Convert<std::optional<T>> {
  // If T itself may be nil, such as a pointer, an optional that holds nil comes back as an empty
  // one.
  static constexpr Shape kShape = Convert<T>::kShape.OrNil();
  static std::optional<T> From(const Value& value) {
    return value.IsNil() ? std::nullopt : std::optional<T>(Convert<T>::From(value));
  }
  static Value To(const std::optional<T>& optional) { return optional ? Convert<T>::To(*optional) : Value(); }
};

namespace detail {

template <class Range>
Value ListOf(const Range& range) {
  std::vector<Value> items;
  items.reserve(range.size());
  for (const auto& item : range) items.push_back(Value::Of(item));
  return Value::Collection(Value::Kind::List, std::move(items));
}

// Met by containers whose iterators yield pairs and whose subscript takes the first of a pair,
// such as std::map and std::unordered_map.
template <class T>
concept MapLike = requires(T map) {
  map.begin()->second;
  map[map.begin()->first];
};

}  // namespace detail

template <class T>
struct Convert<std::vector<T>> {
  static constexpr Shape kShape{.kind = Shape::Kind::List, .element = &Convert<T>::kShape};
  // Items are unpacked one by one into a new list, so changes to the vector do not reach the
  // script's sequence.
  static std::vector<T> From(const Value& value) {
    std::vector<T> list;
    list.reserve(value.Items().size());
    for (const Value& item : value.Items()) list.push_back(Convert<T>::From(item));
    return list;
  }
  static Value To(const std::vector<T>& list) { return detail::ListOf(list); }
};

// The inherited From returns a vector, which in a call is a temporary that lasts until the
// function returns. A function that takes a span must therefore not keep it.
template <class T>
struct Convert<std::span<T>> : Convert<std::vector<std::remove_const_t<T>>> {
  static Value To(std::span<T> list) { return detail::ListOf(list); }
};

template <>
struct Convert<Arguments> {
  // The two directions differ: one sequence of any values comes in, but several separate results
  // go out.
  static constexpr Shape kShape = Convert<std::vector<Value>>::kShape;
  static Arguments From(const Value& value) { return Arguments(value.Items().begin(), value.Items().end()); }
  static Value To(const Arguments& arguments) { return Value::Collection(Value::Kind::Results, arguments); }
};

template <detail::MapLike Map>
struct Convert<Map> {
  using Entry = std::remove_cvref_t<decltype(*std::declval<Map>().begin())>;
  using Key = ConvertOf<typename Entry::first_type>;
  using Mapped = ConvertOf<typename Entry::second_type>;
  static constexpr Shape kShape{.kind = Shape::Kind::Map, .element = &Mapped::kShape, .key = &Key::kShape};

  static Map From(const Value& value) {
    Map map;
    const std::vector<Value>& items = value.Items();
    // Keys and values alternate, as in key 1, value 1, key 2, value 2, so the count must be even.
    // If two keys unpack to the same one, the later value wins.
    for (std::size_t i = 0; i < items.size(); i += 2) map[Key::From(items[i])] = Mapped::From(items[i + 1]);
    return map;
  }
  static Value To(const Map& map) {
    std::vector<Value> items;
    for (const auto& [key, mapped] : map) items.insert(items.end(), {Key::To(key), Mapped::To(mapped)});
    return Value::Collection(Value::Kind::Map, std::move(items));
  }
};

template <class... Ts>
struct Convert<std::tuple<Ts...>> {
  // There is no From: a tuple serves as a result but not as a parameter.
  static constexpr Shape kShape{.results = detail::kShapesOf<Ts...>};
  static Value To(const std::tuple<Ts...>& results) {
    return std::apply([](const Ts&... each) { return Value::Collection(Value::Kind::Results, {Value::Of(each)...}); },
                      results);
  }
};

template <class Handle>
requires std::same_as<Handle, ScriptFunction> || std::same_as<Handle, ScriptTable>
struct Convert<Handle> {
  static constexpr Shape kShape{.kind = std::same_as<Handle, ScriptTable> ? Shape::Kind::Table : Shape::Kind::Function,
                                .nullable = true};
  // Nil gives an empty handle. A handle otherwise shares the reference to the script's own
  // function or table, so nothing is copied.
  static Handle From(const Value& value) {
    if (value.GetKind() != Value::Kind::Script) return nullptr;
    return Handle(std::static_pointer_cast<ScriptReference>(value.Held()));
  }
  static Value To(const Handle& handle) { return Value::Script(handle.Reference()); }
};

namespace detail {

/// Unpacks the arguments, calls `target` (on `self`, unless `Self` is void) and packs the result.
template <class Target, class Self, class Result, class... Args>
Value Thunk(const NativeCall& call, [[maybe_unused]] void* self, [[maybe_unused]] const Value* arguments) {
  // Rebuilds the callable from the bytes that Erase stored. An empty one, such as a lambda without
  // captures, has no state to store and is simply constructed.
  Target target{};
  if constexpr (!std::is_empty_v<Target>) std::memcpy(&target, call.target, sizeof target);
  // `arguments` must hold at least as many values as there are parameters. The explicit return
  // type preserves a reference, so that an object returned by reference is not copied on its way
  // to To.
  const auto invoke = [&]<std::size_t... I>(std::index_sequence<I...>)->Result {
    if constexpr (std::is_void_v<Self>) {
      return target(ConvertOf<Args>::From(arguments[I])...);
    } else if constexpr (std::is_member_pointer_v<Target>) {
      // For a member pointer, `self` must be the address of a `Self` proper, since the cast from
      // `void*` cannot adjust it.
      return (static_cast<Self*>(self)->*target)(ConvertOf<Args>::From(arguments[I])...);
    } else {
      return target(*static_cast<Self*>(self), ConvertOf<Args>::From(arguments[I])...);
    }
  };
  if constexpr (std::is_void_v<Result>) {
    invoke(std::index_sequence_for<Args...>());
    return {};
  } else {
    return ConvertOf<Result>::To(invoke(std::index_sequence_for<Args...>()));
  }
}

// `thunk` must be an instance of Thunk for the same `Target`, or it would read the stored bytes as
// another type. Copying by bytes is why the callable must be trivially copyable and fit the
// buffer.
template <class Target>
NativeCall Erase(decltype(NativeCall::thunk) thunk, Target target) {
  NativeCall call{thunk};
  static_assert(std::is_trivially_copyable_v<Target> && sizeof target <= sizeof call.target);
  if constexpr (!std::is_empty_v<Target>) std::memcpy(call.target, &target, sizeof target);
  return call;
}

}  // namespace detail

/// Delegates: a script function becomes a native callback, and a native callback a function that scripts can call.
template <class Result, class... Args>
struct Convert<std::function<Result(Args...)>> {
  using Function = std::function<Result(Args...)>;
  static constexpr Shape kShape{.kind = Shape::Kind::Function,
                                .nullable = true,
                                .callback_parameters = detail::kShapesOf<Args...>,
                                .callback_result = detail::kResultShapeOf<Result>};

  struct FromScript {
    ScriptFunction function;

    Result operator()(Args... args) const {
      if constexpr (std::is_void_v<Result>) {
        function(args...);
      } else {
        // The extra nil keeps the array from having no elements when there are no parameters; the
        // count passed on leaves it out.
        const Value arguments[] = {Value::Of(args)..., Value()};
        const Value result = function.Call({arguments, sizeof...(Args)}, &ConvertOf<Result>::kShape);
        // A script that returns nothing yields a default result, such as 0 or false, so `Result`
        // must be default constructible.
        return result.IsNil() ? Result() : ConvertOf<Result>::From(result);
      }
    }
  };

  static Function From(const Value& value) {
    if (value.IsNil()) return nullptr;
    return FromScript{Convert<ScriptFunction>::From(value)};
  }

  static Value To(const Function& function) {
    if (!function) return {};
    // A callback that came from a script goes back as the same script function, so passing it to
    // and fro adds no layers.
    if (const auto* script = function.template target<FromScript>()) return Value::Of(script->function);
    const auto call = &Function::operator();
    // Any other function is copied to the heap, and that copy is the `self` on which Thunk calls
    // `operator()`. The overload carries the shapes that the script's arguments have to fit.
    Overload overload{
        .call = detail::Erase(detail::Thunk<decltype(&Function::operator()), Function, Result, Args...>, call),
        .parameters = detail::kShapesOf<Args...>,
        .result = detail::kResultShapeOf<Result>};
    return Value::Delegate(std::make_shared<NativeDelegate>(std::make_shared<Function>(function), std::move(overload)));
  }
};

template <class T>
Value Value::Of(T&& native) {
  return ConvertOf<T>::To(std::forward<T>(native));
}

template <class T>
bool Value::Is() const {
  // Nil gives false even for types that accept it: a nil value is not a `Ref<T>` by this test, yet
  // As gives an empty one.
  return !IsNil() && Fits(ConvertOf<T>::kShape);
}

template <class T>
T Value::As() const {
  // Must come before From, which reads the value on the assumption that it fits.
  if (!Fits(ConvertOf<T>::kShape)) ThrowMisfit(ConvertOf<T>::kShape);
  return ConvertOf<T>::From(*this);
}

}  // namespace ostrada

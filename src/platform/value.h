#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace ostrada {

template <class T>
struct Convert;
class ScriptReference;
struct NativeDelegate;

/// Which values a parameter, field or result admits. Scripts and scene files are checked against it on the way in, so
/// that a `Convert` only has to unpack.
struct Shape {
  enum class Kind : std::uint8_t {
    Any,
    Flag,
    Integer,  ///< From `min` to `max`; an enumeration when there is a `type`.
    Number,
    Text,
    Object,
    Record,  ///< A described class that is no engine object.
    List,
    Map,
    Function,
    Table,
    Type,
  };

  Kind kind = Kind::Any;
  bool nullable = false;
  bool shared = false;  ///< A record that is held by `std::shared_ptr`.
  const TypeInfo* type = nullptr;
  const Shape* element = nullptr;
  const Shape* key = nullptr;
  std::int64_t min = 0;
  std::int64_t max = 0;
  /// For a delegate or an event: what it calls back with, and what it gives back (null for nothing).
  std::span<const Shape* const> callback_parameters;
  const Shape* callback_result = nullptr;
  /// For several results: each one's shape.
  std::span<const Shape* const> results;

  constexpr Shape OrNil() const {
    Shape shape = *this;
    shape.nullable = true;
    return shape;
  }

  /// For error texts, as the script reference names it, with its article: "an integer", "a list of Transform".
  std::string ToString() const;
};

/// Writes a shape in the words of the script reference and of the binding's errors: "integer", "string or nil",
/// "list of Transform", "function(integer) → boolean". A writer of its own may name classes and callbacks its way.
class ShapeWords {
 public:
  /// With `ranges`, an integer also tells its range when it is narrower than 64 bits: "integer from 0 to 255". Without,
  /// only a range narrower than 16 bits is told.
  explicit ShapeWords(bool ranges = false) : ranges_(ranges) {}
  virtual ~ShapeWords() = default;

  std::string Of(const Shape& shape) const;
  /// In parentheses when it is several words joined by "or", so that what follows cannot be read as part of it.
  std::string Grouped(const Shape& shape) const;
  /// With "a" or "an" before it: "an integer", "any value".
  std::string WithArticle(const Shape& shape) const;
  /// "function(integer, string) → boolean".
  std::string Callback(const Shape& shape) const { return Callback(shape, CallbackParameters(shape)); }
  /// The same with `parameters` between the parentheses, as a writer that knows their names gives them.
  std::string Callback(const Shape& shape, std::string_view parameters) const;
  /// The words with " or nil" after them where the shape may be nil.
  std::string OrNil(const Shape& shape, std::string words) const;

 protected:
  /// The class's name; a script's path, or a link, in a writer of its own.
  virtual std::string Class(const TypeInfo& type) const;
  /// The parameters of a callback, with their names where the writer knows them.
  virtual std::string CallbackParameters(const Shape& shape) const;
  /// Whether " or nil" follows it.
  virtual bool MayBeNil(const Shape& shape) const { return shape.nullable; }

 private:
  bool ranges_;
};

/// Any value that can cross between native code, scripts and scene files. `Value::Of` and `Value::As` are in convert.h.
class Value {
 public:
  enum class Kind : std::uint8_t {
    Nil,
    Flag,
    Integer,
    Number,
    Text,
    Object,
    Small,     ///< A record copied into the value itself, such as a vector.
    Instance,  ///< A record on the heap, shared with whoever else holds it.
    List,
    Map,      ///< `Items()` are keys and values in turn.
    Results,  ///< `Items()` reach a script as several results.
    Script,   ///< A function, table or anything else that only a script state can hold.
    Delegate,
    Type,
  };

  static constexpr std::size_t kSmallSize = 32;

  Value() {}

  template <class T>
  static Value Of(T&& native);

  /// An error when the value is of another kind.
  template <class T>
  T As() const;

  template <class T>
  bool Is() const;

  static Value Flag(bool flag) { return Integer(flag, Kind::Flag); }
  static Value Integer(std::int64_t integer) { return Integer(integer, Kind::Integer); }
  static Value Number(double number) {
    Value value(Kind::Number);
    value.number_ = number;
    return value;
  }
  static Value Text(std::string text);

  /// The text stays its owner's, who must outlive the value.
  static Value BorrowedText(std::string_view text) {
    Value value(Kind::Text);
    value.text_ = {text.data(), text.size()};
    return value;
  }

  /// Nil for a destroyed object.
  static Value FromCell(std::shared_ptr<ObjectCell> cell);

  static Value Small(const TypeInfo& type, const void* bytes, std::size_t size) {
    Value value(Kind::Small, &type);
    std::memcpy(value.small_, bytes, size);
    return value;
  }
  static Value Instance(const TypeInfo& type, std::shared_ptr<void> instance);
  static Value Collection(Kind kind, std::vector<Value> items);
  static Value Script(std::shared_ptr<ScriptReference> reference);
  static Value Delegate(std::shared_ptr<NativeDelegate> delegate);
  static Value Type(const TypeInfo* type) { return type ? Value(Kind::Type, type) : Value(); }

  Kind GetKind() const { return kind_; }
  bool IsNil() const { return kind_ == Kind::Nil; }
  bool Fits(const Shape& shape) const;

  /// The value's own text form; "null" for nil.
  std::string ToString() const;

  // Unpacking, for code that knows the kind.
  std::int64_t RawInteger() const { return integer_; }
  double RawNumber() const { return kind_ == Kind::Integer ? static_cast<double>(integer_) : number_; }
  std::string_view RawText() const { return {text_.data, text_.size}; }
  const std::vector<Value>& Items() const { return *static_cast<const std::vector<Value>*>(held_.get()); }
  const TypeInfo* HeldType() const { return type_; }
  const std::shared_ptr<void>& Held() const { return held_; }

  /// Where the object or record is, as its `HeldType()`. An error for an object that has been destroyed since.
  void* Address() const;
  void* Address(const TypeInfo& as) const { return type_->Cast(Address(), as); }

 private:
  explicit Value(Kind kind, const TypeInfo* type = nullptr, std::shared_ptr<void> held = nullptr)
      : kind_(kind), type_(type), held_(std::move(held)) {}

  static Value Integer(std::int64_t integer, Kind kind) {
    Value value(kind);
    value.integer_ = integer;
    return value;
  }

  [[noreturn]] void ThrowMisfit(const Shape& shape) const;

  struct TextView {
    const char* data;
    std::size_t size;
  };

  Kind kind_ = Kind::Nil;
  const TypeInfo* type_ = nullptr;
  std::shared_ptr<void> held_;
  union {
    std::int64_t integer_;
    double number_;
    TextView text_;
    unsigned char small_[kSmallSize] = {};
  };
};

/// As the last parameter of a method, takes all remaining script arguments.
struct Arguments : std::vector<Value> {
  using vector::vector;
};

}  // namespace ostrada

/*
 * Holds what passes between native code and scripts as one tagged value, and puts into words which
 * shapes of value are accepted. The factories wrap text, objects, instances, collections and
 * script references; Fits then compares a value with a parameter's shape, which is how CallMethod
 * chooses an overload, and Address gives the native pointer for the call. The kind decides how the
 * shared held_ pointer is read, so the two must be set together. ShapeWords supplies the wording
 * for the error when a value does not fit.
 */
#include "platform/value.h"

#include <algorithm>
#include <limits>

#include "platform/describe.h"
#include "platform/script/reference.h"

namespace ostrada {

// Asks for wide ranges to be told as well, so a shape from 0 to 255 reads "an integer from 0 to
// 255".
std::string Shape::ToString() const { return ShapeWords(true).WithArticle(*this); }

std::string ShapeWords::Of(const Shape& shape) const {
  using Kind = Shape::Kind;
  // A narrow range is worth telling: a byte is no integer of any size.
  constexpr std::uint64_t kNarrow = std::uint64_t{1} << 16;
  // Subtracts as unsigned, since the whole signed 64-bit range would overflow a signed difference.
  // From -128 to 127 the span is 255, below kNarrow, so the range is told. The full range gives
  // the largest unsigned number, which the next line takes to mean no limit.
  const std::uint64_t span = static_cast<std::uint64_t>(shape.max) - static_cast<std::uint64_t>(shape.min);
  const bool tell_range = span < kNarrow || (ranges_ && span < std::numeric_limits<std::uint64_t>::max());
  std::string text;
  switch (shape.kind) {
    case Kind::Any:
      // With results, the shape stands for several values given back together. Each brings its own
      // "or nil", so this case returns without the OrNil at the end.
      if (shape.results.empty()) return "any";
      for (const Shape* result : shape.results) text += (text.empty() ? "" : ", ") + Of(*result);
      return text;
    case Kind::Flag:
      text = "boolean";
      break;
    case Kind::Integer:
      // An integer shape with a type goes by that type's name, whatever its range.
      text = shape.type   ? Class(*shape.type)
             : tell_range ? fmt::format("integer from {} to {}", shape.min, shape.max)
                          : "integer";
      break;
    case Kind::Number:
      text = "number";
      break;
    case Kind::Text:
      text = "string";
      break;
    case Kind::Object:
    case Kind::Record:
      text = Class(*shape.type);
      if (!shape.callback_parameters.empty()) text += "(" + CallbackParameters(shape) + ")";  // an event's
      break;
    case Kind::List: {
      // A sequence holds no nil.
      Shape element = *shape.element;
      // Changes the local copy; the element's own shape is left as it was.
      element.nullable = false;
      text = "list of " + Grouped(element);
      break;
    }
    case Kind::Map:
      text = fmt::format("table of {} to {}", Grouped(*shape.key), Grouped(*shape.element));
      break;
    case Kind::Function:
      text = shape.callback_parameters.empty() && !shape.callback_result ? "function" : Callback(shape);
      break;
    case Kind::Table:
      text = "table";
      break;
    case Kind::Type:
      text = "class";
      break;
  }
  return OrNil(shape, std::move(text));
}

// Brackets keep an inner "or" from reading as part of the whole: "table of string to (number or
// nil)" is a table whose values may be nil, not a table that may be nil.
std::string ShapeWords::Grouped(const Shape& shape) const {
  const std::string text = Of(shape);
  return text.find(" or ") == text.npos ? text : "(" + text + ")";
}

// Goes by the first letter, not the sound. "any" takes no article and becomes "any value".
std::string ShapeWords::WithArticle(const Shape& shape) const {
  const std::string text = Of(shape);
  if (text.starts_with("any")) return text + " value";
  const bool vowel = std::string_view("AEIOUaeiou").find(text.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + text;
}

std::string ShapeWords::Callback(const Shape& shape, std::string_view parameters) const {
  std::string text = fmt::format("function({})", parameters);
  if (shape.callback_result) text += " → " + Of(*shape.callback_result);
  return text;
}

std::string ShapeWords::OrNil(const Shape& shape, std::string words) const {
  return MayBeNil(shape) ? std::move(words) + " or nil" : words;
}

std::string ShapeWords::Class(const TypeInfo& type) const { return std::string(type.name); }

std::string ShapeWords::CallbackParameters(const Shape& shape) const {
  std::string text;
  for (const Shape* parameter : shape.callback_parameters) text += (text.empty() ? "" : ", ") + Of(*parameter);
  return text;
}

// The string gets its lasting place before the value borrows from it. Borrowing from the argument
// and moving it afterwards would not do, because a short string keeps its characters inside itself
// and they would move.
Value Value::Text(std::string text) {
  auto held = std::make_shared<std::string>(std::move(text));
  Value value = BorrowedText(*held);
  value.held_ = std::move(held);
  return value;
}

// An empty cell, or one whose object is gone, gives nil, so an Object value starts out with a live
// object. It can still lose it later, which Address checks.
Value Value::FromCell(std::shared_ptr<ObjectCell> cell) {
  if (!cell || !cell->live) return {};
  // Read in a statement of its own: the next line moves cell away, and the order in which
  // arguments are evaluated is not fixed.
  const TypeInfo& type = cell->live->Type();
  return Value(Kind::Object, &type, std::move(cell));
}

Value Value::Instance(const TypeInfo& type, std::shared_ptr<void> instance) {
  return instance ? Value(Kind::Instance, &type, std::move(instance)) : Value();
}

// A map is held as one flat list, key and value in turn, which is how Fits reads it.
Value Value::Collection(Kind kind, std::vector<Value> items) {
  return Value(kind, nullptr, std::make_shared<std::vector<Value>>(std::move(items)));
}

Value Value::Script(std::shared_ptr<ScriptReference> reference) {
  return reference ? Value(Kind::Script, nullptr, std::move(reference)) : Value();
}

Value Value::Delegate(std::shared_ptr<NativeDelegate> delegate) {
  return Value(Kind::Delegate, nullptr, std::move(delegate));
}

void* Value::Address() const {
  // A small value lies inside the Value itself, so this pointer is good only while the Value lives
  // and stays where it is.
  if (kind_ == Kind::Small) return const_cast<unsigned char*>(small_);
  if (kind_ != Kind::Object) return held_.get();
  // The cell outlasts its object, and live is null once the object is gone.
  Object* object = static_cast<ObjectCell*>(held_.get())->live;
  if (!object) ThrowMissingObject(*type_, true);
  // Casting to void* this way gives the start of the complete object, which need not be where its
  // Object part lies. That matches type_, which FromCell took from the object itself.
  return dynamic_cast<void*>(object);
}

// An Any shape takes everything, nil included. An integer fits a number shape, but a number does
// not fit an integer shape, even when it is whole. Lists and maps are checked item by item, so an
// empty one fits a list or map shape of whatever element.
bool Value::Fits(const Shape& shape) const {
  if (shape.kind == Shape::Kind::Any) return true;
  switch (kind_) {
    case Kind::Nil:
      return shape.nullable;
    case Kind::Flag:
      return shape.kind == Shape::Kind::Flag;
    case Kind::Integer:
      return shape.kind == Shape::Kind::Number ||
             (shape.kind == Shape::Kind::Integer && integer_ >= shape.min && integer_ <= shape.max);
    case Kind::Number:
      return shape.kind == Shape::Kind::Number;
    case Kind::Text:
      return shape.kind == Shape::Kind::Text;
    case Kind::Object:
      return shape.kind == Shape::Kind::Object && type_->IsA(*shape.type);
    case Kind::Small:
    case Kind::Instance:
      return shape.kind == Shape::Kind::Record && type_->IsA(*shape.type);
    case Kind::List:
      return shape.kind == Shape::Kind::List &&
             std::ranges::all_of(Items(), [&](const Value& item) { return item.Fits(*shape.element); });
    case Kind::Map:
      // The item's place comes from its address: in "a", 1, "b", 2 the even places 0 and 2 are
      // tested as keys and the odd ones as values.
      return shape.kind == Shape::Kind::Map && std::ranges::all_of(Items(), [&](const Value& item) {
               return item.Fits((&item - Items().data()) % 2 ? *shape.element : *shape.key);
             });
    case Kind::Script:
      return shape.kind == static_cast<const ScriptReference*>(held_.get())->kind;
    case Kind::Type:
      return shape.kind == Shape::Kind::Type;
    // These two fit an Any shape only, which has returned above.
    case Kind::Results:
    case Kind::Delegate:
      return false;
  }
  return false;
}

std::string Value::ToString() const {
  switch (kind_) {
    case Kind::Nil:
      return "null";
    case Kind::Flag:
      return std::string(Log::Flag(integer_));
    case Kind::Integer:
      return std::to_string(integer_);
    case Kind::Number:
      // Fourteen significant digits, without trailing zeros: 3.0 reads "3".
      return fmt::format("{:.14g}", number_);
    case Kind::Text:
      return std::string(RawText());
    case Kind::Object:
      // An object that is gone reads "null" and does not throw, so error messages can use this on
      // any object value.
      return As<Ref<Object>>() ? As<Ref<Object>>()->ToString() : "null";
    case Kind::Small:
    case Kind::Instance:
      // A type chooses its text by describing a ToString that takes no arguments, as the vectors
      // do; otherwise its name stands in. The result is turned into text in its turn, so that
      // method should return text, not a value of its own type, which would call it again without
      // end.
      return FindMethod(*type_, "ToString") ? CallMethod(*this, "ToString").ToString() : std::string(type_->name);
    case Kind::Type:
      return std::string(type_->name);
    case Kind::List:
    case Kind::Results:
      return "list";
    case Kind::Map:
      return "map";
    case Kind::Script:
      return "script value";
    case Kind::Delegate:
      return "delegate";
  }
  return "";
}

// Gives messages such as "2.5 is not an integer from 0 to 255".
void Value::ThrowMisfit(const Shape& shape) const { throw Error("{} is not {}", ToString(), shape.ToString()); }

// Length counts bytes, not characters: an é in UTF-8 counts as 2. ToString is also what
// Value::ToString calls for a Bytes value.
void Describe(TypeBuilder<Bytes>& type) {
  type.About("A byte array, kept apart from text so that members which take either choose by it.")
      .StaticMethod("New", ToBytes, Defaults(""))
      .Parameters("text")
      .Note("The text's bytes as they are: UTF-8 stays UTF-8.")
      .Method("ToString", [](const Bytes& bytes) { return AsText(bytes); })
      .ReadOnly("Length", [](const Bytes& bytes) { return bytes.size(); });
}
OSTRADA_REGISTER_ENGINE(Bytes);

}  // namespace ostrada

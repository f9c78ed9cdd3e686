#include "platform/value.h"

#include <algorithm>

#include "platform/describe.h"
#include "platform/script/reference.h"

namespace ostrada {

std::string Shape::ToString() const {
  switch (kind) {
    case Kind::Any:
      return "a value";
    case Kind::Flag:
      return "true or false";
    case Kind::Integer:
      return type ? fmt::format("a value of {}", type->name) : fmt::format("a whole number from {} to {}", min, max);
    case Kind::Number:
      return "a number";
    case Kind::Text:
      return "a text";
    case Kind::Object:
    case Kind::Record:
      return fmt::format("a {}", type->name);
    case Kind::List:
      return "a list with each item " + element->ToString();
    case Kind::Map:
      return fmt::format("a table from {} to {}", key->ToString(), element->ToString());
    case Kind::Function:
      return "a function";
    case Kind::Table:
      return "a table";
    case Kind::Type:
      return "a class";
  }
  return "";
}

Value Value::Text(std::string text) {
  auto held = std::make_shared<std::string>(std::move(text));
  Value value = BorrowedText(*held);
  value.held_ = std::move(held);
  return value;
}

Value Value::FromCell(std::shared_ptr<ObjectCell> cell) {
  if (!cell || !cell->live) return {};
  const TypeInfo& type = cell->live->Type();
  return Value(Kind::Object, &type, std::move(cell));
}

Value Value::Instance(const TypeInfo& type, std::shared_ptr<void> instance) {
  return instance ? Value(Kind::Instance, &type, std::move(instance)) : Value();
}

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
  if (kind_ == Kind::Small) return const_cast<unsigned char*>(small_);
  if (kind_ != Kind::Object) return held_.get();
  Object* object = static_cast<ObjectCell*>(held_.get())->live;
  if (!object) ThrowMissingObject(*type_, true);
  return dynamic_cast<void*>(object);
}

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
      return shape.kind == Shape::Kind::Map && std::ranges::all_of(Items(), [&](const Value& item) {
               return item.Fits((&item - Items().data()) % 2 ? *shape.element : *shape.key);
             });
    case Kind::Script:
      return shape.kind == static_cast<const ScriptReference*>(held_.get())->kind;
    case Kind::Type:
      return shape.kind == Shape::Kind::Type;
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
      return fmt::format("{:.14g}", number_);
    case Kind::Text:
      return std::string(RawText());
    case Kind::Object:
      return As<Ref<Object>>() ? As<Ref<Object>>()->ToString() : "null";
    case Kind::Small:
    case Kind::Instance:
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

void Value::ThrowMisfit(const Shape& shape) const { throw Error("{} is not {}", ToString(), shape.ToString()); }

void Describe(TypeBuilder<Bytes>& type) {
  type.StaticMethod("New", ToBytes, Defaults(""))
      .Method("ToString", [](const Bytes& bytes) { return AsText(bytes); })
      .ReadOnly("Length", [](const Bytes& bytes) { return bytes.size(); });
}
OSTRADA_REGISTER_ENGINE(Bytes);

}  // namespace ostrada

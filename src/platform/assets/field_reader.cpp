/*
 * Turns parsed JSON into values of described types, guided by the shape that the receiver expects.
 * `Read` picks a branch by shape and JSON kind; objects, records, lists and maps come back to it
 * for their parts, through `Fill` and `Set` where fields are named. A mismatch throws, and the
 * `At` calls on the way out put the field, item or key in front of the message. `ImportDescribed`
 * applies this to a whole asset file.
 */
#include "platform/assets/field_reader.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/text.h"

namespace ostrada {
namespace {

// A list or object is reported by its JSON type name alone, since dumping it could put a whole
// subtree into the message.
[[noreturn]] void ThrowMisfit(const Json& json, const Shape& shape) {
  throw Error("{} is not {}", json.is_structured() ? json.type_name() : json.dump(), shape.ToString());
}

Value ReadInteger(const Json& json, const Shape& shape) {
  // A shape with a type takes an enumerator's name as well as a number. An unknown name falls
  // through to the error, as does a number outside the shape's range or one written with a
  // fraction, such as 3.0.
  if (shape.type && json.is_string()) {
    if (const Variable* enumerator = FindVariable(*shape.type, json.get<std::string>())) return enumerator->constant;
  } else if (json.is_number_integer() && Value::Integer(json.get<std::int64_t>()).Fits(shape)) {
    return Value::Integer(json.get<std::int64_t>());
  }
  ThrowMisfit(json, shape);
}

/// "#rrggbb" or "#rrggbbaa".
Color ReadColor(std::string_view text) {
  constexpr std::size_t kOpaqueLength = 7, kFullLength = 9;
  std::uint32_t bits = 0;
  // `from_chars` stops at the first character that is no hex digit, so the end pointer must be the
  // end of the text. Eight digits at most fill the 32 bits exactly, so overflow cannot occur.
  if (!text.starts_with('#') || (text.size() != kOpaqueLength && text.size() != kFullLength) ||
      std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16).ptr != text.data() + text.size()) {
    throw Error("\"{}\" is not a colour such as \"#ff8800\"", text);
  }
  // Six digits get an opaque alpha: "#ff8800" becomes 0xff8800ff, which the channels below split
  // into 1, 0.533, 0 and 1.
  if (text.size() == kOpaqueLength) bits = bits << 8 | 0xFF;
  const auto channel = [&](int byte) { return static_cast<float>(bits >> (8 * byte) & 0xFF) / 0xFF; };
  return {channel(3), channel(2), channel(1), channel(0)};
}

}  // namespace

Value FieldReader::Read(const Json& json, const Shape& shape) const {
  using Kind = Shape::Kind;
  if (json.is_null() && shape.nullable) return {};
  if (shape.kind == Kind::Any) return ReadAny(json);
  if (shape.kind == Kind::Integer) return ReadInteger(json, shape);
  if (shape.kind == Kind::Flag && json.is_boolean()) return Value::Flag(json.get<bool>());
  if (shape.kind == Kind::Number && json.is_number()) return Value::Number(json.get<double>());
  if (shape.kind == Kind::Text && json.is_string()) return Value::Text(json.get<std::string>());
  if (shape.kind == Kind::Object && (json.is_string() || json.is_object())) return ReadObject(json, *shape.type);
  // Must come before the record branch, which takes no strings; a colour written as a list or
  // object still goes there.
  if (shape.type == &kTypeOf<Color> && json.is_string()) return Value::Of(ReadColor(json.get<std::string>()));
  if (shape.kind == Kind::Record && json.is_structured()) return ReadRecord(json, *shape.type);
  if (shape.kind == Kind::List && json.is_array()) return ReadList(json, *shape.element);
  if (shape.kind == Kind::Map && json.is_object()) return ReadMap(json, *shape.key, *shape.element);
  ThrowMisfit(json, shape);
}

Value FieldReader::ReadAny(const Json& json) const {
  if (json.is_boolean()) return Value::Flag(json.get<bool>());
  // Without a shape to ask for an integer, 3 is read as the floating-point number 3.0.
  if (json.is_number()) return Value::Number(json.get<double>());
  if (json.is_array()) return ReadList(json, Convert<Value>::kShape);
  if (json.is_object()) return ReadMap(json, Convert<std::string>::kShape, Convert<Value>::kShape);
  // Only "@" marks a reference here. Text that starts with "#" stays text, because no expected
  // type says that a node is meant.
  return json.get<std::string>().starts_with('@') ? ReadObject(json, kTypeOf<Object>)
                                                  : Value::Text(json.get<std::string>());
}

Value FieldReader::ReadObject(const Json& json, const TypeInfo& type) const {
  if (json.is_object()) {
    const TypeInfo& named = TypeNamedIn(json);
    // An object written in place must fit the expected type and be creatable. Components are
    // refused, as they are attached to a game object instead of being made alone.
    if (!named.IsA(type) || named.IsA(kTypeOf<Component>) || !named.create) {
      throw Error("a {} cannot be written out here as a {}", named.name, type.name);
    }
    const Value asset = named.create();
    Fill(asset, json);
    return asset;
  }

  const std::string_view text = json.get_ref<const std::string&>();
  // Without a node finder, "#node" drops to the error below.
  if (text.starts_with('#') && find_node_) return Value::Of(find_node_(text.substr(1), type));
  if (!text.starts_with('@')) throw Error("\"{}\" is neither \"#node\" nor \"@Assets/path\"", text);
  // A file cannot be loaded as a component, so for a component type the path is loaded as a game
  // object and the component is looked up on it.
  if (!type.IsA(kTypeOf<Component>)) return Value::Of(file_.LoadReference(text.substr(1), type));
  const Ref<Object> holder = file_.LoadReference(text.substr(1), kTypeOf<GameObject>);
  if (const Ref<Component> component = holder.As<GameObject>()->GetComponent(type)) return Value::Of(component);
  throw Error("{} has no {}", text.substr(1), type.name);
}

Value FieldReader::ReadRecord(const Json& json, const TypeInfo& type) const {
  if (!type.create) throw Error("a {} cannot be written in a file", type.name);
  const Value record = type.create();
  if (json.is_object()) {
    Fill(record, json);
    return record;
  }
  // A list fills the stored fields by position. It may be shorter: [1, 2] for a record of three
  // fields leaves the third as `create` made it. Reordering the stored fields changes what such
  // lists mean.
  const auto variables = StoredVariables(type);
  if (json.size() > variables.size()) throw Error("a {} has only {} fields", type.name, variables.size());
  for (std::size_t i = 0; i < json.size(); ++i) Set(record, *variables[i], json[i]);
  return record;
}

Value FieldReader::ReadList(const Json& json, const Shape& element) const {
  std::vector<Value> items;
  for (const Json& item : json) {
    items.push_back(At(fmt::format("item {}", items.size()), [&] { return Read(item, element); }));
  }
  return Value::Collection(Value::Kind::List, std::move(items));
}

Value FieldReader::ReadMap(const Json& json, const Shape& key, const Shape& element) const {
  std::vector<Value> items;
  for (const auto& entry : json.items()) {
    At(entry.key(), [&] {
      // JSON keys are text, so "3" becomes the number 3 for an integer key. A key that does not
      // parse stays text, which lets an enumerator's name through.
      const auto number = key.kind == Shape::Kind::Integer ? TryParseInt64(entry.key()) : std::nullopt;
      items.push_back(Read(number ? Json(*number) : Json(entry.key()), key));
      // Keys and values alternate in one flat list: {"a": 1, "b": 2} gives a, 1, b, 2.
      items.push_back(Read(entry.value(), element));
    });
  }
  return Value::Collection(Value::Kind::Map, std::move(items));
}

void FieldReader::Fill(const Value& target, const Json& json) const {
  const bool names_its_type = target.GetKind() == Value::Kind::Object;
  for (const auto& entry : json.items()) {
    // Only objects name their type; in a record, "type" is looked up like any other field.
    if (names_its_type && entry.key() == "type") continue;
    const Variable* variable = FindVariable(*target.HeldType(), entry.key());
    if (!variable || !variable->stored) throw Error("{} has no field \"{}\"", target.HeldType()->name, entry.key());
    Set(target, *variable, entry.value());
  }
}

void FieldReader::Set(const Value& target, const Variable& variable, const Json& json) const {
  At(variable.name, [&] {
    const Value value = Read(json, variable.shape->shared ? variable.shape->OrNil() : *variable.shape);
    // The address is taken as the variable's owner, which may be a base class of the target's
    // type.
    variable.set(target.Address(*variable.owner), &value);
  });
}

const TypeInfo& FieldReader::TypeNamedIn(const Json& json) {
  if (!json.contains("type") || !json["type"].is_string()) throw Error("an object with a \"type\" is needed");
  if (const TypeInfo* type = TypeInfo::Find(json["type"].get<std::string>())) return *type;
  throw Error("there is no type {}", json["type"].dump());
}

Ref<Object> ImportDescribed(AssetFile& file) {
  const Json json = ParseJson(AsText(file.content), "its JSON");
  // Called for its check alone: it rejects a file whose top level is a string, which `Read` would
  // otherwise follow as a reference.
  FieldReader::TypeNamedIn(json);
  return FieldReader(file).Read<Ref<Object>>(json);
}

}  // namespace ostrada

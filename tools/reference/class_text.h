#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/describe.h"
#include "platform/log.h"
#include "platform/text.h"
#include "reference/pages.h"

// How a class's section of its page is written: its heading, what it is, and the table of its members.

namespace ostrada {

/// The text as one cell of a Markdown table.
std::string TableCell(std::string text);

/// Whether scripts add it to an object: `object:AddComponent(type)`.
bool IsComponent(const TypeInfo& type);
/// Whether scripts make one with `New`.
bool MakesOwn(const TypeInfo& type);

/// How scripts write the operator; empty when the name is none that the binding gives instances.
std::string_view OperatorOf(std::string_view name);

/// Writes one page's text: types as links, callbacks with what they are called with.
class Writer : public ShapeWords {
 public:
  Writer(const Catalogue& catalogue, std::string_view page) : catalogue_(catalogue), page_(page) {}

  /// What a member reads as or gives back: a record that is held in common may be nil as well (an event never is).
  /// A callback's or an event's parameters have their names where `names` gives them.
  std::string Type(const Shape& shape, std::span<const std::string_view> names = {}) const {
    if (!names.empty()) return Named(shape, names);
    if (!shape.shared || shape.nullable || !shape.callback_parameters.empty()) return Of(shape);
    return Of(shape.OrNil());
  }

  /// A parameter, or a variable that holds a callback or an event, with the names of what it calls back with. A plain
  /// script function has no types to give, so its names stand alone: "function(bundle, path)".
  std::string Named(const Shape& shape, std::span<const std::string_view> names, bool named = false) const {
    const bool untyped = shape.kind == Shape::Kind::Function && shape.callback_parameters.empty();
    if (!(named && untyped) && (names.empty() || shape.callback_parameters.empty())) return Of(shape);
    std::string parameters;
    if (untyped) {
      for (std::string_view name : names) parameters += (parameters.empty() ? "" : ", ") + std::string(name);
    } else {
      parameters = NamedList(shape.callback_parameters, names);
    }
    if (shape.kind != Shape::Kind::Function) return Class(*shape.type) + "(" + parameters + ")";  // an event
    return OrNil(shape, Callback(shape, parameters));
  }

  /// "cell: ListViewCell or nil, index: integer"; where a name is missing, the type stands alone.
  std::string NamedList(std::span<const Shape* const> shapes, std::span<const std::string_view> names) const {
    std::string text;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const std::string type = Of(*shapes[i]);
      text += (i ? ", " : "") + (i < names.size() ? fmt::format("{}: {}", names[i], type) : type);
    }
    return text;
  }

  /// "(index: integer, offset: number = 0, ...) → integer".
  std::string Signature(const Overload& overload) const {
    std::string parameters;
    const std::size_t first_default = overload.parameters.size() - overload.defaults.size();
    for (std::size_t i = 0; i < overload.parameters.size(); ++i) {
      const bool rest = overload.variadic && i + 1 == overload.parameters.size();
      const ParameterName name = i < overload.names.size() ? overload.names[i] : ParameterName("");
      std::string parameter = rest ? "..." : Named(*overload.parameters[i], name.callback, name.names_callback);
      if (!rest && !name.name.empty()) parameter = fmt::format("{}: {}", name.name, parameter);
      if (i >= first_default) {
        parameter += " = " + Literal(overload.defaults[i - first_default], overload.parameters[i]);
      }
      parameters += (i ? ", " : "") + parameter;
    }
    std::string text = fmt::format("({})", parameters);
    if (overload.result) text += " → " + Type(*overload.result);
    return text;
  }

  /// A method's row; "New" makes one of its class, which is never nil.
  std::string Signature(const Method& method, const Overload& overload, const TypeInfo& type) const {
    if (method.name != "New" || !overload.result || overload.result->type != &type) return Signature(overload);
    Overload made = overload;
    const Shape never_nil = [&] {
      Shape shape = *overload.result;
      shape.shared = shape.nullable = false;
      return shape;
    }();
    made.result = &never_nil;
    return Signature(made);
  }

  /// A default or a constant as a script writes it; an enumeration's value by its name, where the shape tells it.
  std::string Literal(const Value& value, const Shape* shape = nullptr) const {
    switch (value.GetKind()) {
      case Value::Kind::Nil:
        return "nil";
      case Value::Kind::Flag:
        return value.RawInteger() ? "true" : "false";
      case Value::Kind::Text:
        return fmt::format("\"{}\"", Log::Outside(value.RawText()));
      case Value::Kind::Type:
        return catalogue_.PathOf(*value.HeldType());
      case Value::Kind::Integer:
        if (shape && shape->type && shape->type->is_enumeration) return ValueName(*shape->type, value.RawInteger());
        return value.ToString();
      case Value::Kind::Number:
        return value.ToString();
      default:
        if (value.HeldType() == &kTypeOf<Bytes>) {
          return fmt::format("Engine.Bytes.New(\"{}\")",
                             Log::Outside(AsText(*static_cast<const Bytes*>(value.Address()))));
        }
        return MadeByNew(value);
    }
  }

  /// A value of numbers, such as a vector or a colour, as its class's `New` makes it: "Engine.Vector3.New(0, 1, 0)".
  /// "empty" where it has no such form.
  std::string MadeByNew(const Value& value) const {
    const std::string shown = value.ToString();
    const std::size_t open = shown.find('('), close = shown.rfind(')');
    const TypeInfo* type = value.HeldType();
    if (!type || !FindMethod(*type, "New") || open == shown.npos || close < open)
      return shown.empty() ? "empty" : shown;
    const std::string_view inside = std::string_view(shown).substr(open + 1, close - open - 1);
    std::string numbers;
    for (std::string_view part : Split(inside, ',')) {
      const std::optional<double> number = TryParseNumber(Trim(part));
      if (!number) return shown;
      numbers += fmt::format("{}{}", numbers.empty() ? "" : ", ", *number);
    }
    return fmt::format("{}.New({})", catalogue_.PathOf(*type), numbers);
  }

  std::string ValueName(const TypeInfo& enumeration, std::int64_t number) const {
    for (const Variable& variable : enumeration.members->variables) {
      if (!variable.get && variable.constant.GetKind() == Value::Kind::Integer &&
          variable.constant.RawInteger() == number) {
        return fmt::format("{}.{}", catalogue_.PathOf(enumeration), variable.name);
      }
    }
    return std::to_string(number);
  }

 protected:
  std::string Class(const TypeInfo& type) const override { return catalogue_.Link(type, page_); }

  /// A delegate type's own names, wherever it stands.
  std::string CallbackParameters(const Shape& shape) const override {
    const DelegateType* delegate = catalogue_.DelegateOf(shape);
    return NamedList(shape.callback_parameters,
                     delegate ? std::span(delegate->names) : std::span<const std::string_view>());
  }

 private:
  const Catalogue& catalogue_;
  std::string_view page_;
};

/// The class's section of its page.
std::string ClassText(const Catalogue& catalogue, const Guides& guides, const Page& page, const TypeInfo& type);

/// The module `Engine` holds a few functions and events of its own, beside its classes.
std::string EngineModuleText(const Catalogue& catalogue);

}  // namespace ostrada

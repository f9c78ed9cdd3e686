/*
 * Writes the Markdown of the script reference: ClassText makes a class's heading, its sentences
 * and its member table, and EngineModuleText the table of the module's own members. Both fill
 * their type cells through a Writer, which puts shapes, signatures and default values into words,
 * with class names as links from the page at hand. Within Writer, a signature passes each
 * parameter but a variadic rest through Named and each default through Literal, and Named spells
 * out what a callback receives through NamedList. ClassText gathers its rows unescaped and passes
 * types and notes through TableCell when it writes them.
 */
#include "reference/class_text.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/text.h"

namespace ostrada {
namespace {

/// Whether scripts use the class itself only: every member is static, and there are no instances to make or add.
bool IsLibrary(const TypeInfo& type) {
  // An empty class must be ruled out by itself, because none_of holds for an empty list and would
  // make it a library.
  const Members& members = *type.members;
  return !type.is_enumeration && type.bases.empty() && !type.IsA(kTypeOf<Object>) &&
         (!members.variables.empty() || !members.methods.empty()) &&
         std::ranges::none_of(members.variables, [](const Variable& variable) { return variable.owner; }) &&
         std::ranges::none_of(members.methods, [](const Method& method) {
           // "New" rules a class out even when it is static, since it is how scripts get an
           // instance.
           return method.name == "New" ||
                  std::ranges::any_of(method.overloads, [](const Overload& overload) { return overload.owner; });
         });
}

/// One row of a class's table.
struct Row {
  // The note is a view into the description of the variable, overload or delegate it came from,
  // which must outlive the row.
  std::string member, kind, type;
  std::string_view note;
};

}  // namespace

bool IsComponent(const TypeInfo& type) {
  // Transform and the types based on it are components but left out, and so is a component without
  // `create`.
  return type.IsA(kTypeOf<Component>) && type.create && !type.IsA(kTypeOf<Transform>);
}

bool MakesOwn(const TypeInfo& type) {
  // A "New" that is there for scene files alone does not count.
  return std::ranges::any_of(type.members->methods,
                             [](const Method& method) { return method.scripted && method.name == "New"; });
}

std::string TableCell(std::string text) {
  std::string cell;
  for (const char character : text) {
    // A bare bar would end the cell and a line break the row, so "a|b" becomes "a\|b" and a break
    // becomes a space.
    if (character == '|') cell += '\\';
    cell += character == '\n' ? ' ' : character;
  }
  return cell;
}

std::string_view OperatorOf(std::string_view name) {
  const auto found = std::ranges::find(ScriptOperators(), name, &ScriptOperator::name);
  // The empty result doubles as the test for "not an operator", here and in the search for gaps.
  return found == ScriptOperators().end() ? std::string_view() : found->written;
}

std::string ClassText(const Catalogue& catalogue, const Guides& guides, const Page& page, const TypeInfo& type) {
  const Writer writer(catalogue, page.file);
  const std::string& path = catalogue.PathOf(type);
  std::string text = fmt::format("## {}\n\n", path);
  if (!type.about.empty()) text += fmt::format("{}\n\n", type.about);

  std::vector<std::string> about;
  if (type.is_enumeration)
    about.push_back("An enumeration: its values are numbers, and `IntToEnum(n)` gives the value of a number.");
  if (IsComponent(type)) about.push_back(fmt::format("A component: `object:AddComponent({})`.", path));
  if (MakesOwn(type)) about.push_back(fmt::format("Scripts make one with `{}.New`.", path));
  if (IsLibrary(type)) about.push_back("A library: its members are all static, and it has no instances.");
  if (catalogue.IsPreloaded(type)) {
    about.push_back(
        fmt::format("Preloaded: it becomes the global `{0}` when a script runs `require \"{0}\"`, or when a script "
                    "first meets a value of it. A script of the same name comes first: where the package has "
                    "`{0}.lua`, `require \"{0}\"` runs that script instead.",
                    path));
  }
  if (!type.bases.empty()) {
    std::string bases;
    for (const TypeInfo::Base& base : type.bases)
      bases += (bases.empty() ? "" : ", ") + catalogue.Link(*base.type, page.file);
    about.push_back(fmt::format("Based on {}, whose members it has too.", bases));
  }
  about.push_back(fmt::format("Explained in {}.", guides.LinkFor(path, type.name, page)));
  // Single line breaks let Markdown run these sentences together into one paragraph.
  for (const std::string& line : about) text += line + "\n";

  std::vector<Row> rows;
  // What the binding itself gives instances. An enumeration's values are numbers, and a library has no instances.
  if (!type.is_enumeration && !IsLibrary(type)) {
    for (std::string_view name : catalogue.OwnOperators(type)) {
      if (FindMethod(type, name)) continue;  // described below
      // Dereferenced without a check, so each name that OwnOperators gives must be in
      // ScriptOperators.
      const ScriptOperator& given = *std::ranges::find(ScriptOperators(), name, &ScriptOperator::name);
      rows.push_back({fmt::format("`{}`", name), "operator", fmt::format("`{}` {}", given.written, given.given)});
    }
  }
  for (const Variable& variable : type.members->variables) {
    const std::string scope = variable.owner ? "" : "static ";
    std::string kind;
    std::string shape = variable.shape ? writer.Type(*variable.shape, variable.callback_names) : "";
    // What can be read and written decides the kind: neither is a constant, and one alone is
    // read-only or write-only. A static variable with a getter, no setter and no storage becomes
    // "static read-only property".
    if (!variable.get && !variable.set) {
      kind = type.is_enumeration ? "value" : "constant";
      // No shape is passed to Literal, so an enumeration's value shows its number here and not its
      // own name again.
      shape = "= " + writer.Literal(variable.constant);
    } else if (!variable.set) {
      kind = scope + "read-only " + (variable.stored ? "field" : "property");
    } else if (!variable.get) {
      kind = scope + "write-only property";
    } else {
      kind = scope + (variable.stored ? "field" : "property");
    }
    if (!variable.scripted) kind += ", scene files only";
    rows.push_back({fmt::format("`{}`", variable.name), kind, shape, variable.note});
  }
  for (const Method& method : type.members->methods) {
    const std::string_view symbol = OperatorOf(method.name);
    for (const Overload& overload : method.overloads) {
      // Being an operator comes before having an owner, so an operator is not listed as a method
      // or static method.
      std::string kind = !symbol.empty() ? "operator" : overload.owner ? "method" : "static method";
      if (!method.scripted) kind += ", scene files only";
      if (!symbol.empty()) {
        rows.push_back({fmt::format("`{}`", method.name), kind,
                        fmt::format("`{}` with {}", symbol, writer.Signature(overload)), overload.note});
      } else {
        rows.push_back({fmt::format("`{}{}`", overload.owner ? ":" : ".", method.name), kind,
                        writer.Signature(method, overload, type), overload.note});
      }
    }
  }
  for (const DelegateType& delegate : DelegateType::All()) {
    // The path is cut at its last dot: "A.B.C" is the constructor "C" in the section of "A.B".
    // Without a dot, rfind gives npos, and both the name and the part compared are the whole path.
    const std::string_view name = delegate.path.substr(delegate.path.rfind('.') + 1);
    if (delegate.path.substr(0, delegate.path.rfind('.')) != path) continue;
    rows.push_back({fmt::format("`.{}(f [, self])`", name), "delegate constructor", writer.Callback(*delegate.shape),
                    delegate.note});
  }

  if (rows.empty()) return text + "\nIt has no members of its own.\n\n";
  // The line break at the front leaves a blank line after the sentences, which ends their
  // paragraph before the table.
  text += "\n| member | kind | type | notes |\n|---|---|---|---|\n";
  for (const Row& row : rows) {
    text += fmt::format("| {} | {} | {} | {} |\n", row.member, row.kind, TableCell(row.type),
                        TableCell(std::string(row.note)));
  }
  return text + "\n";
}

std::string EngineModuleText(const Catalogue& catalogue) {
  const Writer writer(catalogue, kEnginePage);
  std::string text =
      "## Engine\n\nThe module of the engine's classes. Beside them it holds these functions and events of its "
      "own, called with a dot: `Engine.Wait(1)`.\n\n| member | type | what it does |\n|---|---|---|\n";
  for (const EngineMember& member : EngineMembers()) {
    std::vector<std::string_view> called_with;  // an event's
    // An event's parameter names sit in its signature, and Type wants them as a plain list of
    // names.
    for (const ParameterName& name : member.signature.names) called_with.push_back(name.name);
    const std::string type =
        member.event ? writer.Type(*member.event, called_with) : writer.Signature(member.signature);
    text += fmt::format("| `.{}` | {} | {} |\n", member.name, TableCell(type), TableCell(std::string(member.meaning)));
  }
  return text + "\n";
}

std::string Writer::Type(const Shape& shape, std::span<const std::string_view> names) const {
  if (!names.empty()) return Named(shape, names);
  // Nil is added to a shared record alone. A shape that is nullable already needs no addition, and
  // one with callback parameters may be an event, which is never nil.
  if (!shape.shared || shape.nullable || !shape.callback_parameters.empty()) return Of(shape);
  return Of(shape.OrNil());
}

std::string Writer::Named(const Shape& shape, std::span<const std::string_view> names, bool named) const {
  const bool untyped = shape.kind == Shape::Kind::Function && shape.callback_parameters.empty();
  // `named` tells "called with nothing" from "not described": a plain function with no names goes
  // on to an empty parameter list when it is true, and is written as its bare type when it is
  // false.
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

std::string Writer::NamedList(std::span<const Shape* const> shapes, std::span<const std::string_view> names) const {
  std::string text;
  // The shapes set the length: a shape beyond the last name stands as its type, and a name beyond
  // the last shape is dropped.
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const std::string type = Of(*shapes[i]);
    text += (i ? ", " : "") + (i < names.size() ? fmt::format("{}: {}", names[i], type) : type);
  }
  return text;
}

std::string Writer::Signature(const Overload& overload) const {
  std::string parameters;
  // Defaults belong to the last parameters. With three parameters and one default this is 2, so
  // the third takes defaults[0]. There must be no more defaults than parameters, or the unsigned
  // difference wraps.
  const std::size_t first_default = overload.parameters.size() - overload.defaults.size();
  for (std::size_t i = 0; i < overload.parameters.size(); ++i) {
    const bool rest = overload.variadic && i + 1 == overload.parameters.size();
    const ParameterName name = i < overload.names.size() ? overload.names[i] : ParameterName("");
    std::string parameter = rest ? "..." : Named(*overload.parameters[i], name.callback, name.names_callback);
    if (!rest && !name.name.empty()) parameter = fmt::format("{}: {}", name.name, parameter);
    if (i >= first_default) {
      // The parameter's shape goes along so that an enumeration's default is written by name.
      parameter += " = " + Literal(overload.defaults[i - first_default], overload.parameters[i]);
    }
    parameters += (i ? ", " : "") + parameter;
  }
  std::string text = fmt::format("({})", parameters);
  if (overload.result) text += " → " + Type(*overload.result);
  return text;
}

std::string Writer::Signature(const Method& method, const Overload& overload, const TypeInfo& type) const {
  // A "New" that gives back nothing, or another class, is written like any other method.
  if (method.name != "New" || !overload.result || overload.result->type != &type) return Signature(overload);
  Overload made = overload;
  // Type adds "or nil" to a shared result, so both flags are cleared on a copy, and the binding's
  // own description stays as it was. The copied overload points at this local, which has to live
  // until the signature is written.
  const Shape never_nil = [&] {
    Shape shape = *overload.result;
    shape.shared = shape.nullable = false;
    return shape;
  }();
  made.result = &never_nil;
  return Signature(made);
}

std::string Writer::Literal(const Value& value, const Shape* shape) const {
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
      // Without a shape the number cannot be traced to its enumeration and is written as a number.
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

std::string Writer::MadeByNew(const Value& value) const {
  const std::string shown = value.ToString();
  const std::size_t open = shown.find('('), close = shown.rfind(')');
  const TypeInfo* type = value.HeldType();
  if (!type || !FindMethod(*type, "New") || open == shown.npos || close < open) return shown.empty() ? "empty" : shown;
  // Takes what stands between the first and the last bracket. "(0.0, 1.0, 0.0)" is split into
  // three parts, parsed, and written as "New(0, 1, 0)" after the class's path.
  const std::string_view inside = std::string_view(shown).substr(open + 1, close - open - 1);
  std::string numbers;
  for (std::string_view part : Split(inside, ',')) {
    const std::optional<double> number = TryParseNumber(Trim(part));
    // One part that is no number means the text is not a list of arguments, so it is shown
    // unchanged.
    if (!number) return shown;
    numbers += fmt::format("{}{}", numbers.empty() ? "" : ", ", *number);
  }
  return fmt::format("{}.New({})", catalogue_.PathOf(*type), numbers);
}

std::string Writer::ValueName(const TypeInfo& enumeration, std::int64_t number) const {
  // The first constant with the number wins when several share it. A number that has no constant,
  // such as a combination of flags, is written in digits.
  for (const Variable& variable : enumeration.members->variables) {
    if (!variable.get && variable.constant.GetKind() == Value::Kind::Integer &&
        variable.constant.RawInteger() == number) {
      return fmt::format("{}.{}", catalogue_.PathOf(enumeration), variable.name);
    }
  }
  return std::to_string(number);
}

std::string Writer::CallbackParameters(const Shape& shape) const {
  const DelegateType* delegate = catalogue_.DelegateOf(shape);
  // Without a delegate type the name list is empty, and NamedList writes the types alone.
  return NamedList(shape.callback_parameters,
                   delegate ? std::span(delegate->names) : std::span<const std::string_view>());
}

}  // namespace ostrada

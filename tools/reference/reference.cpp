#include "reference/reference.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/describe.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/script.h"
#include "platform/text.h"
#include "script_host/lua_binder.h"

namespace ostrada {
namespace {

/// One page of the reference, with the source folders whose classes it holds and the guide that explains them.
struct Page {
  std::string_view file;
  std::string_view title;
  std::vector<std::string_view> folders;  ///< Below src/; a folder also holds its sub-folders.
  std::string_view guide;                 ///< Below docs/, with its heading.
  std::string_view guide_title;
};

// clang-format off
const Page kPages[] = {
    {"engine-scene.md", "Engine: objects, scenes and values",
     {"platform/scene", "platform/types", "platform/script", "platform/spline", "platform/animation"},
     "scripting.md#native-classes", "Scripting"},
    {"engine-application.md", "Engine: application, time, input and storage",
     {"platform/application", "platform/window", "platform/services"}, "scripting.md#time", "Scripting"},
    {"engine-assets.md", "Engine: assets and bundles", {"platform/assets"}, "packages.md", "Packages"},
    {"engine-drawing.md", "Engine: cameras, lights and drawing", {"platform/render"}, "drawing.md", "Drawing and input"},
    {"engine-physics.md", "Engine: physics", {"platform/physics"}, "driving.md#how-it-is-built", "Physics and driving"},
    {"engine-ui.md", "Engine: the UI toolkit", {"platform/ui"}, "ui.md#the-toolkit", "The UI"},
    {"engine-media.md", "Engine: sound and video", {"platform/media"}, "scripting.md#the-managers", "Scripting"},
    {"framework.md", "The framework: start-up, scripts and managers",
     {"framework", "script_host"}, "scripting.md", "Scripting"},
    {"services.md", "Common services: HTTP, sockets, statistics, the Android side", {"services"},
     "services.md", "The network and the outside services"},
    {"asset-bundles.md", "Asset bundles", {"asset_bundles"}, "scripting.md#assets-and-scenes", "Scripting"},
    {"ui.md", "UI views, lists and languages", {"ui"}, "ui.md", "The UI"},
    {"streaming.md", "World streaming", {"streaming"}, "streaming.md", "World streaming"},
    {"driving.md", "Driving: vehicles, traffic, cameras, refit and effects", {"driving"}, "driving.md",
     "Physics and driving"},
    {"adverts.md", "Adverts, purchases, the region check and encryption", {"adverts"}, "services.md",
     "The network and the outside services"},
    {"startup.md", "First start: unpacking, the network tip, agreements and the video", {"startup"},
     "architecture.md#start-up", "Architecture"},
};

/// The page that also tells of the module `Engine` itself.
constexpr std::string_view kEnginePage = "engine-scene.md";

/// The folders below src/ whose classes the reference covers; a described class elsewhere (a test's) is left out.
const std::string_view kSourceFolders[] = {"platform", "framework", "services", "asset_bundles", "script_host", "ui",
                                           "streaming", "driving", "adverts", "startup", "desktop"};
// clang-format on

/// The guides in docs/ that a class's link may lead to, after its page's own guide, in this order.
const std::string_view kGuides[] = {"scripting.md", "drawing.md",  "ui.md",       "streaming.md",   "driving.md",
                                    "services.md",  "packages.md", "settings.md", "architecture.md"};

bool IsBelow(std::string_view folder, std::string_view top) {
  return folder == top || (folder.starts_with(top) && folder[top.size()] == '/');
}

/// A heading's anchor, as Markdown viewers make it.
std::string Anchor(std::string_view heading) {
  std::string anchor;
  for (const char character : heading) {
    const auto byte = static_cast<unsigned char>(character);
    if (std::isalnum(byte) || character == '-' || character == '_')
      anchor.push_back(static_cast<char>(std::tolower(byte)));
    if (character == ' ') anchor.push_back('-');
  }
  return anchor;
}

std::string TableCell(std::string text) {
  std::string cell;
  for (const char character : text) {
    if (character == '|') cell += '\\';
    cell += character == '\n' ? ' ' : character;
  }
  return cell;
}

/// The sections of the guides in docs/, so that a class links to the one that tells of it.
class Guides {
 public:
  explicit Guides(const std::string& docs_folder) {
    for (std::string_view file : kGuides) {
      const std::string path = Files::Join(docs_folder, file);
      if (!Files::IsFile(path)) throw Error("the guide {} is missing", path);
      const std::string content = Files::ReadText(path);
      std::string title;
      for (std::string_view line : Split(content, '\n')) {
        if (line.starts_with("# ")) {
          title = line.substr(2);
          sections_.push_back({std::string(file), title, "", ""});
        } else if (line.starts_with("## ") || line.starts_with("### ")) {
          const std::string heading(line.substr(line.find(' ') + 1));
          sections_.push_back({std::string(file), fmt::format("{}: {}", title, heading), Anchor(heading), ""});
        } else if (!sections_.empty()) {
          sections_.back().text.append(line).push_back('\n');
        }
      }
    }
  }

  /// The first section that names the class, in its page's guide or else in another; the page's guide when none does.
  std::string LinkFor(std::string_view path, std::string_view name, const Page& page) const {
    const std::string_view guide = page.guide.substr(0, page.guide.find('#'));
    const Section* found = nullptr;
    for (const bool own : {true, false}) {
      for (const Section& section : sections_) {
        if ((section.file == guide) == own && (Names(section.text, path) || Names(section.text, name))) {
          found = &section;
          break;
        }
      }
      if (found) break;
    }
    if (!found) return fmt::format("[{}](../{})", page.guide_title, page.guide);
    return fmt::format("[{}](../{}{}{})", found->title, found->file, found->anchor.empty() ? "" : "#", found->anchor);
  }

 private:
  struct Section {
    std::string file, title, anchor, text;
  };

  /// Whether the text names the class in code: "`CarParam`", "`Engine.Time.time`", "`car:Motor(5)`".
  static bool Names(std::string_view text, std::string_view name) {
    constexpr std::string_view kAfterName = "`.:( [";
    const std::string quoted = fmt::format("`{}", name);
    for (std::size_t at = text.find(quoted); at != text.npos; at = text.find(quoted, at + 1)) {
      const std::size_t end = at + quoted.size();
      if (end < text.size() && kAfterName.find(text[end]) != kAfterName.npos) return true;
    }
    return false;
  }

  std::vector<Section> sections_;
};

/// Where the scripts find each class, and on which page it stands, as a state that the registry has bound says.
class Catalogue {
 public:
  Catalogue() : state_([](const std::string&) { return std::nullopt; }) {
    LuaBinder::Bind(state_);
    DelegateFactory::Init(state_);
    for (const TypeInfo* type : TypeInfo::All()) {
      if (!type->members || !Covered(*type)) continue;
      paths_.emplace(type, state_.PathOf(*type));
      by_page_[PageOf(*type).file].push_back(type);
    }
    for (auto& [file, types] : by_page_) {
      std::ranges::sort(types, [&](const TypeInfo* a, const TypeInfo* b) { return PathOf(*a) < PathOf(*b); });
    }
    for (const DelegateType& delegate : DelegateType::All()) delegates_by_shape_.emplace(delegate.shape, &delegate);
  }

  static bool Covered(const TypeInfo& type) {
    return std::ranges::any_of(kSourceFolders, [&](std::string_view top) { return IsBelow(type.folder, top); });
  }

  static const Page& PageOf(const TypeInfo& type) {
    const Page* best = nullptr;
    std::size_t best_length = 0;
    for (const Page& page : kPages) {
      for (std::string_view folder : page.folders) {
        if (IsBelow(type.folder, folder) && folder.size() > best_length) best = &page, best_length = folder.size();
      }
    }
    if (!best) throw Error("no page of the reference holds the classes of src/{}, such as {}", type.folder, type.name);
    return *best;
  }

  /// The dotted path at which scripts find the class.
  const std::string& PathOf(const TypeInfo& type) const { return paths_.at(&type); }
  bool IsPreloaded(const TypeInfo& type) const { return state_.PlaceOf(type) == ClassPlace::Preloaded; }

  /// The metamethods that the binding gives the class's instances and not its bases' already.
  std::vector<std::string_view> OwnOperators(const TypeInfo& type) const {
    std::vector<std::string_view> own = state_.OperatorsOf(type);
    for (const TypeInfo::Base& base : type.bases) {
      for (std::string_view inherited : state_.OperatorsOf(*base.type)) std::erase(own, inherited);
    }
    return own;
  }

  std::string Link(const TypeInfo& type, std::string_view from_page) const {
    if (type.name.empty() || !type.members || !Covered(type)) return "userdata";
    const std::string& path = PathOf(type);
    const std::string_view page = PageOf(type).file;
    return fmt::format("[{}]({}#{})", path, page == from_page ? "" : page, Anchor(path));
  }

  /// The delegate type whose shape this is; null when it is none.
  const DelegateType* DelegateOf(const Shape& shape) const {
    const auto found = delegates_by_shape_.find(&shape);
    return found == delegates_by_shape_.end() ? nullptr : found->second;
  }

  const std::map<std::string_view, std::vector<const TypeInfo*>>& ByPage() const { return by_page_; }

 private:
  ScriptState state_;
  std::unordered_map<const TypeInfo*, std::string> paths_;
  std::map<std::string_view, std::vector<const TypeInfo*>> by_page_;
  std::unordered_map<const Shape*, const DelegateType*> delegates_by_shape_;
};

/// A parameter's name, and for a callback the names of what it calls back with: "onLoaded(bundle, path)".
struct ParameterName {
  std::string_view name;
  std::vector<std::string_view> callback;
  bool names_callback = false;  ///< It has the parentheses, empty or not.

  explicit ParameterName(std::string_view text) : name(text.substr(0, text.find('('))) {
    if (name.size() == text.size()) return;
    names_callback = true;
    if (text.size() == name.size() + 2) return;  // "onDone()": called with nothing
    for (std::string_view part : Split(text.substr(name.size() + 1, text.size() - name.size() - 2), ','))
      callback.push_back(Trim(part));
  }
};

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
      parameters = "(" + parameters + ")";
    } else {
      parameters = "(" + NamedList(shape.callback_parameters, names) + ")";
    }
    if (shape.kind != Shape::Kind::Function) return Class(*shape.type) + parameters;  // an event
    std::string text = "function" + parameters;
    if (shape.callback_result) text += " → " + Of(*shape.callback_result);
    return MayBeNil(shape) ? text + " or nil" : text;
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
      const ParameterName name(i < overload.names.size() ? overload.names[i] : "");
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

bool IsComponent(const TypeInfo& type) {
  return type.IsA(kTypeOf<Component>) && type.create && !type.IsA(kTypeOf<Transform>);
}

bool MakesOwn(const TypeInfo& type) {
  return std::ranges::any_of(type.members->methods,
                             [](const Method& method) { return method.scripted && method.name == "New"; });
}

/// How scripts write the operator; empty when the name is none that the binding gives instances.
std::string_view OperatorOf(std::string_view name) {
  const auto found = std::ranges::find(ScriptOperators(), name, &ScriptOperator::name);
  return found == ScriptOperators().end() ? std::string_view() : found->written;
}

/// Whether scripts use the class itself only: every member is static, and there are no instances to make or add.
bool IsLibrary(const TypeInfo& type) {
  const Members& members = *type.members;
  return !type.is_enumeration && type.bases.empty() && !type.IsA(kTypeOf<Object>) &&
         (!members.variables.empty() || !members.methods.empty()) &&
         std::ranges::none_of(members.variables, [](const Variable& variable) { return variable.owner; }) &&
         std::ranges::none_of(members.methods, [](const Method& method) {
           return method.name == "New" ||
                  std::ranges::any_of(method.overloads, [](const Overload& overload) { return overload.owner; });
         });
}

/// One row of a class's table.
struct Row {
  std::string member, kind, type;
  std::string_view note;
};

std::string Describe(const Catalogue& catalogue, const Guides& guides, const Page& page, const TypeInfo& type) {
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
  for (const std::string& line : about) text += line + "\n";

  std::vector<Row> rows;
  // What the binding itself gives instances. An enumeration's values are numbers, and a library has no instances.
  if (!type.is_enumeration && !IsLibrary(type)) {
    for (std::string_view name : catalogue.OwnOperators(type)) {
      if (FindMethod(type, name)) continue;  // described below
      const std::string_view meaning = name == "__eq" ? ": whether both are one object" : " → string";
      rows.push_back({fmt::format("`{}`", name), "operator", fmt::format("`{}`{}", OperatorOf(name), meaning)});
    }
  }
  for (const Variable& variable : type.members->variables) {
    const std::string scope = variable.owner ? "" : "static ";
    std::string kind;
    std::string shape = variable.shape ? writer.Type(*variable.shape, variable.callback_names) : "";
    if (!variable.get && !variable.set) {
      kind = type.is_enumeration ? "value" : "constant";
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
    const std::string_view name = delegate.path.substr(delegate.path.rfind('.') + 1);
    if (delegate.path.substr(0, delegate.path.rfind('.')) != path) continue;
    rows.push_back({fmt::format("`.{}(f [, self])`", name), "delegate constructor", writer.Callback(*delegate.shape),
                    delegate.note});
  }

  if (rows.empty()) return text + "\nIt has no members of its own.\n\n";
  text += "\n| member | kind | type | notes |\n|---|---|---|---|\n";
  for (const Row& row : rows) {
    text += fmt::format("| {} | {} | {} | {} |\n", row.member, row.kind, TableCell(row.type),
                        TableCell(std::string(row.note)));
  }
  return text + "\n";
}

/// The module `Engine` holds a few functions and events of its own, beside its classes.
std::string EngineModuleText(const Catalogue& catalogue) {
  const Writer writer(catalogue, kEnginePage);
  std::string text =
      "## Engine\n\nThe module of the engine's classes. Beside them it holds these functions and events of its "
      "own, called with a dot: `Engine.Wait(1)`.\n\n| member | type | what it does |\n|---|---|---|\n";
  for (const EngineMember& member : EngineMembers()) {
    const std::string type =
        member.event ? writer.Type(*member.event, member.signature.names) : writer.Signature(member.signature);
    text += fmt::format("| `.{}` | {} | {} |\n", member.name, TableCell(type), TableCell(std::string(member.meaning)));
  }
  return text + "\n";
}

std::string PageText(const Catalogue& catalogue, const Guides& guides, const Page& page) {
  std::string text = fmt::format("# {}\n\n", page.title);
  text += fmt::format(
      "How these work together: [{}](../{}). How to read the tables: [the index](index.md#reading-the-"
      "tables). This page is made from the classes' descriptions: do not edit it by hand.\n\n",
      page.guide_title, page.guide);
  if (page.file == kEnginePage) text += EngineModuleText(catalogue);
  const auto found = catalogue.ByPage().find(page.file);
  if (found == catalogue.ByPage().end()) return text;
  for (const TypeInfo* type : found->second) text += Describe(catalogue, guides, page, *type);
  return text;
}

std::string IndexText(const Catalogue& catalogue) {
  std::string text = R"(# Script reference

Every class, member and delegate type that the scripts can reach, made by `build/ostrada-reference` from the same
descriptions that bind them, so it says what a script finds. [Scripting](../scripting.md) says how the pieces fit
together, and [every member by name](members.md) finds a member whose class you do not know. After a change to a
description, `cmake --build --preset default --target reference` writes these pages anew.

## Reading the tables

Each class has a heading with the path at which scripts find it, a sentence on what it is for, what it is based on,
and whether scripts make one (`New`) or add it to an object as a component. Its table lists the members that it
declares itself, with a note where the name and the types leave something to guess: units, what it needs first, what
else it changes, when it is called.

- `:Name(…)` is a method, called with a colon: `car:Motor(5)`. `.Name(…)` is a static method, called with a dot:
  `Engine.GameObject.Find("truck")`.
- A method's row names its arguments with their types, `index: integer`; `= value` is what an argument left out (or
  nil) takes, and `...` takes all the remaining arguments. `→ type` is what it returns. A method with several rows
  picks the first whose arguments fit exactly, then the first that fits at all. An argument of the wrong type is an
  error that names it: "argument 1 (index) must be an integer, not a string".
- A field is kept in scene files and templates and copied with them; a property is only read and written by scripts.
  Either may be read-only or write-only. "scene files only" marks a member that scripts do not see.
- `or nil`: an argument may be nil, and a member or a result may read as nil. A function argument may be a script
  function or a native delegate; `function(cell: ListViewCell or nil, index: integer)` says what it is called with. A
  delegate constructor `.Name(f [, self])` makes a delegate that calls `f`, with `self` first when it is given.
- Enumeration values are numbers: an argument takes the value or its number.
- The `operator` rows say what the binding gives instances beside their members: `tostring(a)` for every class
  without a base, and for engine objects `a == b` when both are one object. The module `Engine` itself holds a few
  functions and events: [Engine](engine-scene.md#engine).

## Pages

)";
  std::string lists;
  for (const Page& page : kPages) {
    const auto found = catalogue.ByPage().find(page.file);
    const std::size_t count = found == catalogue.ByPage().end() ? 0 : found->second.size();
    text += fmt::format("- [{}]({}): {} classes\n", page.title, page.file, count);
    if (!count) continue;
    std::string classes;
    for (const TypeInfo* type : found->second) {
      const std::string& path = catalogue.PathOf(*type);
      classes += fmt::format("{}[{}]({}#{})", classes.empty() ? "" : ", ", path, page.file, Anchor(path));
    }
    lists += fmt::format("\n### {}\n\n{}\n", page.title, classes);
  }
  text += "- [Every member by name](members.md)\n";
  text += "\n## Classes by page\n" + lists;

  const Writer writer(catalogue, "index.md");
  text +=
      "\n## Delegate constructors\n\nEach makes a delegate from a script function: `UIView.ContextLoadedCallBack(f)`, "
      "or `UIView.ContextLoadedCallBack(f, self)` to call `f(self, …)`. Wherever a delegate is expected, a plain "
      "function does as well.\n\n| constructor | calls back with | returns | when |\n|---|---|---|---|\n";
  for (const DelegateType& delegate : DelegateType::All()) {
    const Shape& shape = *delegate.shape;
    const std::string arguments = writer.NamedList(shape.callback_parameters, delegate.names);
    text += fmt::format(
        "| `{}` | {} | {} | {} |\n", delegate.path, arguments.empty() ? "nothing" : TableCell(arguments),
        shape.callback_result ? writer.Of(*shape.callback_result) : "nothing", TableCell(std::string(delegate.note)));
  }

  text +=
      "\n## Preloaded types\n\nThese are not globals until a script requires them by name, or first meets a value "
      "of one. A script of the same name comes first: where the scripts have a `Main.lua`, `require \"Main\"` runs "
      "it.\n\n";
  for (const auto& [file, types] : catalogue.ByPage()) {
    for (const TypeInfo* type : types) {
      if (catalogue.IsPreloaded(*type))
        text +=
            fmt::format("- `require \"{}\"`: {}\n", type->name, writer.Of({.kind = Shape::Kind::Record, .type = type}));
    }
  }
  return text;
}

/// Every member name that scripts see, with the classes that declare it.
std::string MembersText(const Catalogue& catalogue) {
  std::map<std::string, std::vector<const TypeInfo*>, std::less<>> by_name;
  for (const auto& [file, types] : catalogue.ByPage()) {
    for (const TypeInfo* type : types) {
      std::vector<std::string_view> names;
      for (const Variable& variable : type->members->variables) {
        if (variable.scripted) names.push_back(variable.name);
      }
      for (const Method& method : type->members->methods) {
        if (method.scripted) names.push_back(method.name);
      }
      for (std::string_view name : names) {
        std::vector<const TypeInfo*>& owners = by_name[std::string(name)];
        if (owners.empty() || owners.back() != type) owners.push_back(type);
      }
    }
  }
  const Writer writer(catalogue, "members.md");
  std::string text =
      "# Every member by name\n\nEach member that scripts see, with the classes that declare it; a class's own page "
      "gives its type and its notes. Members that a class inherits stand with its base. This page is made from the "
      "classes' descriptions: do not edit it by hand.\n\n";
  char letter = 0;
  for (auto& [name, owners] : by_name) {
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    if (first != letter) {
      text += fmt::format("{}## {}\n\n", letter ? "\n" : "", first);
      letter = first;
    }
    std::ranges::sort(owners, {}, [&](const TypeInfo* type) { return catalogue.PathOf(*type); });
    std::string classes;
    for (const TypeInfo* type : owners) {
      classes += (classes.empty() ? "" : ", ") + writer.Of({.kind = Shape::Kind::Record, .type = type});
    }
    text += fmt::format("- `{}`: {}\n", name, classes);
  }
  return text;
}

/// What a callback leaves unnamed: its names must match what it calls back with, unless its delegate type names them.
std::string CallbackGap(const Catalogue& catalogue, const Shape& shape, std::span<const std::string_view> names) {
  if (shape.callback_parameters.empty()) return "";
  const DelegateType* delegate = catalogue.DelegateOf(shape);
  if (names.empty() && delegate) return "";
  if (names.size() == shape.callback_parameters.size()) return "";
  return fmt::format("names {} of the {} values that its callback is called with", names.size(),
                     shape.callback_parameters.size());
}

}  // namespace

std::vector<std::string> GapsInTheDescriptions() {
  const Catalogue catalogue;
  std::vector<std::string> gaps;
  const auto gap = [&](std::string text) { gaps.push_back(std::move(text)); };
  for (const auto& [file, types] : catalogue.ByPage()) {
    for (const TypeInfo* type : types) {
      const std::string& path = catalogue.PathOf(*type);
      if (type->about.empty()) gap(fmt::format("{} has no sentence on what it is for: About(\"…\")", path));
      for (const Variable& variable : type->members->variables) {
        if (!variable.scripted || !variable.shape) continue;
        const std::string missing = CallbackGap(catalogue, *variable.shape, variable.callback_names);
        if (!missing.empty()) gap(fmt::format("{}.{} {}: Parameters(…) after it", path, variable.name, missing));
      }
      for (const Method& method : type->members->methods) {
        if (!method.scripted) continue;
        if (method.name.starts_with("__") && OperatorOf(method.name).empty())
          gap(fmt::format("{}.{} is no operator that the binding gives instances", path, method.name));
        for (const Overload& overload : method.overloads) {
          const std::string member = fmt::format("{}{}{}", path, overload.owner ? ":" : ".", method.name);
          const std::size_t fixed = overload.parameters.size() - overload.variadic;
          if (overload.names.size() < fixed || overload.names.size() > overload.parameters.size()) {
            gap(fmt::format("{} names {} of its {} parameters: Parameters(…) after it", member, overload.names.size(),
                            fixed));
            continue;
          }
          for (std::size_t i = 0; i < fixed; ++i) {
            const ParameterName name(overload.names[i]);
            if (name.name.empty()) gap(fmt::format("{} leaves parameter {} unnamed", member, i + 1));
            const Shape& shape = *overload.parameters[i];
            std::string missing = CallbackGap(catalogue, shape, name.callback);
            // A plain script function says nothing of what it is called with, so its name must.
            if (shape.kind == Shape::Kind::Function && shape.callback_parameters.empty() && !name.names_callback)
              missing = "is a script function: name what it is called with, or \"()\" for nothing";
            if (!missing.empty())
              gap(fmt::format("{}: its parameter {} {}: \"{}(a, b)\"", member, name.name, missing, name.name));
          }
        }
      }
    }
  }
  for (const DelegateType& delegate : DelegateType::All()) {
    if (delegate.names.size() != delegate.shape->callback_parameters.size())
      gap(fmt::format("the delegate {} names {} of the {} values that it is called with", delegate.path,
                      delegate.names.size(), delegate.shape->callback_parameters.size()));
  }
  return gaps;
}

std::map<std::string, std::string> ReferencePages(const std::string& docs_folder) {
  const Catalogue catalogue;
  const Guides guides(docs_folder);
  std::map<std::string, std::string> pages{{"index.md", IndexText(catalogue)}, {"members.md", MembersText(catalogue)}};
  for (const Page& page : kPages) pages.emplace(page.file, PageText(catalogue, guides, page));
  return pages;
}

void WriteReference(const std::string& folder) {
  const std::map<std::string, std::string> pages = ReferencePages(folder + "/..");
  Files::CreateFolder(folder);
  for (const std::string& name : Files::List(folder)) {
    if (name.ends_with(".md") && !pages.contains(name)) Files::Delete(Files::Join(folder, name));
  }
  for (const auto& [name, text] : pages) Files::Write(Files::Join(folder, name), text);
}

}  // namespace ostrada

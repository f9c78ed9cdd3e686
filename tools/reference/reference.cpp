#include "reference/reference.h"

#include <cctype>

#include <fmt/format.h>

#include "platform/files.h"
#include "reference/class_text.h"
#include "reference/pages.h"

namespace ostrada {
namespace {

std::string PageText(const Catalogue& catalogue, const Guides& guides, const Page& page) {
  std::string text = fmt::format("# {}\n\n", page.title);
  text += fmt::format(
      "How these work together: [{}](../{}). How to read the tables: [the index](index.md#reading-the-"
      "tables). This page is made from the classes' descriptions: do not edit it by hand.\n\n",
      guides.TitleOf(page.guide), page.guide);
  if (page.file == kEnginePage) text += EngineModuleText(catalogue);
  const auto found = catalogue.ByPage().find(page.file);
  if (found == catalogue.ByPage().end()) return text;
  for (const TypeInfo* type : found->second) text += ClassText(catalogue, guides, page, *type);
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
  for (const Page& page : Pages()) {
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

}  // namespace

std::map<std::string, std::string> ReferencePages(const std::string& docs_folder) {
  const Catalogue catalogue;
  const Guides guides(docs_folder);
  std::map<std::string, std::string> pages{{"index.md", IndexText(catalogue)}, {"members.md", MembersText(catalogue)}};
  for (const Page& page : Pages()) pages.emplace(page.file, PageText(catalogue, guides, page));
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

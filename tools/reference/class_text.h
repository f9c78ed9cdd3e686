#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/describe.h"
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
  std::string Type(const Shape& shape, std::span<const std::string_view> names = {}) const;

  /// A parameter, or a variable that holds a callback or an event, with the names of what it calls back with. A plain
  /// script function has no types to give, so its names stand alone: "function(bundle, path)".
  std::string Named(const Shape& shape, std::span<const std::string_view> names, bool named = false) const;

  /// "cell: ListViewCell or nil, index: integer"; where a name is missing, the type stands alone.
  std::string NamedList(std::span<const Shape* const> shapes, std::span<const std::string_view> names) const;

  /// "(index: integer, offset: number = 0, ...) → integer".
  std::string Signature(const Overload& overload) const;

  /// A method's row; "New" makes one of its class, which is never nil.
  std::string Signature(const Method& method, const Overload& overload, const TypeInfo& type) const;

  /// A default or a constant as a script writes it; an enumeration's value by its name, where the shape tells it.
  std::string Literal(const Value& value, const Shape* shape = nullptr) const;

  /// A value of numbers, such as a vector or a colour, as its class's `New` makes it: "Engine.Vector3.New(0, 1, 0)".
  /// "empty" where it has no such form.
  std::string MadeByNew(const Value& value) const;

  std::string ValueName(const TypeInfo& enumeration, std::int64_t number) const;

 protected:
  std::string Class(const TypeInfo& type) const override { return catalogue_.Link(type, page_); }

  /// A delegate type's own names, wherever it stands.
  std::string CallbackParameters(const Shape& shape) const override;

 private:
  const Catalogue& catalogue_;
  std::string_view page_;
};

/// The class's section of its page.
std::string ClassText(const Catalogue& catalogue, const Guides& guides, const Page& page, const TypeInfo& type);

/// The module `Engine` holds a few functions and events of its own, beside its classes.
std::string EngineModuleText(const Catalogue& catalogue);

}  // namespace ostrada

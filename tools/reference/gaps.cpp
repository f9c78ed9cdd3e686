/*
 * Searches the bound classes for what their descriptions leave unsaid and returns one line of text
 * for each gap. It walks the catalogue page by page through the types, their variables and the
 * overloads of their methods, and then goes through the delegate types. Members that scripts
 * cannot reach are passed over. CallbackGap makes the check that variables and parameters share,
 * and its empty string means that nothing is missing.
 */
#include <fmt/format.h>

#include "reference/class_text.h"
#include "reference/pages.h"
#include "reference/reference.h"

namespace ostrada {
namespace {

/// What a callback leaves unnamed: its names must match what it calls back with, unless its delegate type names them.
std::string CallbackGap(const Catalogue& catalogue, const Shape& shape, std::span<const std::string_view> names) {
  if (shape.callback_parameters.empty()) return "";
  const DelegateType* delegate = catalogue.DelegateOf(shape);
  // A delegate type's own names stand in when the member gives none. Names that are given must
  // still match in number, even then.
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
          // The flag counts as 0 or 1, so a variadic rest may go without a name: with three
          // parameters, the last variadic, two or three names will do.
          const std::size_t fixed = overload.parameters.size() - overload.variadic;
          if (overload.names.size() < fixed || overload.names.size() > overload.parameters.size()) {
            gap(fmt::format("{} names {} of its {} parameters: Parameters(…) after it", member, overload.names.size(),
                            fixed));
            // The loop below indexes the names up to `fixed`, so an overload with too few must not
            // reach it.
            continue;
          }
          for (std::size_t i = 0; i < fixed; ++i) {
            const ParameterName& name = overload.names[i];
            if (name.name.empty()) gap(fmt::format("{} leaves parameter {} unnamed", member, i + 1));
            const Shape& shape = *overload.parameters[i];
            std::string missing = CallbackGap(catalogue, shape, name.callback);
            // A plain script function says nothing of what it is called with, so its name must.
            if (shape.kind == Shape::Kind::Function && shape.callback_parameters.empty() && !name.names_callback)
              missing = "is a script function: name what it is called with, or \"()\" for nothing";
            // The text ends with a pattern to follow: for a parameter "done" it shows "done(a,
            // b)".
            if (!missing.empty())
              gap(fmt::format("{}: its parameter {} {}: \"{}(a, b)\"", member, name.name, missing, name.name));
          }
        }
      }
    }
  }
  for (const DelegateType& delegate : DelegateType::All()) {
    // Checked here once for each delegate type, because CallbackGap accepts a member without names
    // on the strength of them.
    if (delegate.names.size() != delegate.shape->callback_parameters.size())
      gap(fmt::format("the delegate {} names {} of the {} values that it is called with", delegate.path,
                      delegate.names.size(), delegate.shape->callback_parameters.size()));
  }
  return gaps;
}

}  // namespace ostrada

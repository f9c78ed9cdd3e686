/*
 * Runs the calls that a scene file wires to controls. `CallAll` goes through the handlers in
 * order, and for each one `ArgumentOf` picks what to pass: the object if there is one, else the
 * fixed argument, else the event's own value if the method can take it.
 */
#include "platform/ui/events/handler.h"

#include <cmath>

#include "platform/describe.h"

namespace ostrada {
namespace {

// One overload with a single parameter is enough, even if others take none. The target must not be
// null, which `CallAll` has checked by then.
bool TakesOneArgument(const Handler& handler) {
  const Method* method = FindMethod(handler.target->Type(), handler.method);
  return method &&
         std::ranges::any_of(method->overloads, [](const Overload& each) { return each.parameters.size() == 1; });
}

/// A file does not tell whole numbers from others, and a whole one fits both kinds of parameter.
Value WholeIfPossible(const Value& value) {
  // The negated comparison also sends NaN back unchanged, along with numbers too large for the
  // integer. Of the rest, 3.0 becomes the integer 3 and 2.5 stays as it is.
  if (value.GetKind() != Value::Kind::Number || !(std::abs(value.RawNumber()) <= INT32_MAX)) return value;
  return value.RawNumber() == std::trunc(value.RawNumber()) ? Value::Integer(std::lround(value.RawNumber())) : value;
}

Value ArgumentOf(const Handler& handler, const Value& event_value) {
  if (handler.object) return Value::Of(handler.object);
  if (!handler.argument.IsNil()) return WholeIfPossible(handler.argument);
  return TakesOneArgument(handler) ? event_value : Value();
}

}  // namespace

void Handler::CallAll(std::vector<Handler> handlers, const Value& event_value) {
  for (const Handler& handler : handlers) {
    if (!handler.target) continue;
    const Value argument = ArgumentOf(handler, event_value);
    // A nil argument makes the count 0, so the method is called with nothing rather than with a
    // nil.
    Guard([&] { CallMethod(Value::Of(handler.target), handler.method, {&argument, argument.IsNil() ? 0u : 1u}); });
  }
}

void Describe(TypeBuilder<Handler>& type) {
  type.About("A call that a scene file wires to a control: a method of a target, with what to pass.")
      .Field("target", &Handler::target)
      .Field("method", &Handler::method)
      .Field("argument", &Handler::argument)
      .Field("object", &Handler::object);
}
OSTRADA_REGISTER(Handler);

}  // namespace ostrada

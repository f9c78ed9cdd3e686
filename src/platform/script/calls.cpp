/*
 * Carries a script's call into native code: it reads the Lua arguments into `Value`s by an
 * overload's shapes, runs the overload and pushes what it returns. One `Call` does this for
 * methods, delegates and the binding's own functions, so their arguments are judged and their
 * errors worded alike. Reading comes first; after it the call is run, its values are taken, or it
 * is asked for its complaint, which depends on where reading stopped. Variables go through their
 * getter, setter or constant instead, with the same test of the instance.
 */
#include "platform/script/calls.h"

#include <algorithm>
#include <array>

#include "platform/describe.h"
#include "platform/script/interpreter.h"

namespace ostrada {
namespace {

/// The `owner` part of the instance at index 1; null when there is no such living instance.
void* SelfAs(lua_State* L, const TypeInfo& owner) {
  const Box* box = Box::At(L, 1);
  return box && box->IsAlive() ? box->type->Cast(box->address, owner) : nullptr;
}

/// The arguments of one call, read for one overload. Most calls have few, and need no allocation.
class Call {
 public:
  // `self` matters only for an overload without an owner, such as a delegate's; with an owner,
  // `ReadArguments` replaces it by the instance at index 1.
  Call(lua_State* L, const Overload& overload, void* self = nullptr) : L_(L), overload_(overload), self_(self) {
    if (overload.parameters.size() > few_.size()) many_.resize(overload.parameters.size());
  }

  Fit ReadArguments() {
    if (overload_.owner && !(self_ = SelfAs(L_, *overload_.owner))) return Fit::None;
    const std::size_t count = overload_.parameters.size();
    // Defaults belong to the last of the fixed parameters. With three parameters, one default and
    // nothing variadic, `fixed` is 3 and `required` is 2, so a missing or nil third argument takes
    // `defaults[0]`.
    const std::size_t fixed = count - overload_.variadic;
    const std::size_t required = fixed - overload_.defaults.size();
    const int top = lua_gettop(L_);
    Fit fit = Fit::Exact;
    for (std::size_t i = 0; i < fixed; ++i) {
      index_ = FirstIndex() + static_cast<int>(i);
      if (i >= required && lua_isnoneornil(L_, index_)) {
        Values()[i] = overload_.defaults[i - required];
      } else {
        // Leaving out what may be nil is allowed, but an overload that needs no such leave is the better one.
        const Fit own = Read(L_, index_, *overload_.parameters[i], Values()[i], true);
        // The worst argument decides, which relies on None, Loose and Exact rising in that order.
        // An argument filled from a default does not lower the fit.
        fit = std::min({fit, own, index_ > top ? Fit::Loose : Fit::Exact});
        if (fit == Fit::None) return fit;
      }
    }
    index_ = FirstIndex() + static_cast<int>(fixed);
    if (overload_.variadic) return std::min(fit, ReadRest(top, Values()[fixed]));
    // `index_` now stands just past the parameters, so a top that reaches it means an argument too
    // many.
    return index_ > top ? fit : Fit::None;
  }

  int Run() { return PushResults(L_, overload_.call(self_, Values())); }

  /// What `ReadArguments` has read.
  std::vector<Value> TakeValues() {
    Value* values = Values();
    return {std::make_move_iterator(values), std::make_move_iterator(values + overload_.parameters.size())};
  }

  /// Why `ReadArguments` found no fit.
  std::string Complaint() const {
    if (overload_.owner && !self_) {
      const Box* box = Box::At(L_, 1);
      if (box && !box->IsAlive()) return fmt::format("the {} has been destroyed", Classes().PathOf(*box->type));
      return fmt::format("it is called with a colon on {}, not on {}",
                         Expected(L_, {.kind = Shape::Kind::Record, .type = overload_.owner}), Characterize(L_, 1));
    }
    // Counted from 0, without the instance. With two plain parameters and three arguments it is 2,
    // so the first test fails and the text says "at most 2 arguments".
    const std::size_t position = index_ - FirstIndex();
    if (position + overload_.variadic < overload_.parameters.size()) {
      return fmt::format("{} must be {}, not {}", Argument(position),
                         Expected(L_, *overload_.parameters[position], index_), Characterize(L_, index_));
    }
    if (overload_.variadic) return fmt::format("{} is {}", Argument(position), Characterize(L_, index_));
    return fmt::format("it takes at most {} arguments", position);
  }

  static int PushResults(lua_State* L, const Value& results) {
    // Numbers are most of what crosses, and the stack of a function that Lua has just called has room for one.
    if (results.GetKind() != Value::Kind::Number) return Push(L, results);
    lua_pushnumber(L, results.RawNumber());
    return 1;
  }

 private:
  int FirstIndex() const { return overload_.owner ? 2 : 1; }
  const ostrada::Classes& Classes() const { return Interpreter::Of(L_).classes; }

  /// "argument 2 (offset)".
  std::string Argument(std::size_t position) const {
    if (position >= overload_.names.size()) return fmt::format("argument {}", position + 1);
    return fmt::format("argument {} ({})", position + 1, overload_.names[position].name);
  }
  // `many_` is filled only for four parameters or more, so its being empty means that the values
  // are in `few_`.
  Value* Values() { return many_.empty() ? few_.data() : many_.data(); }

  // Packs the remaining arguments into one list, which is empty when there are none. The fit is
  // loose even then, so an overload that matches exactly without a rest is preferred. On failure
  // `index_` stays at the argument that did not fit.
  Fit ReadRest(int top, Value& out) {
    std::vector<Value> rest;
    for (; index_ <= top; ++index_) {
      if (Read(L_, index_, Convert<Value>::kShape, rest.emplace_back()) == Fit::None) return Fit::None;
    }
    out = Value::Collection(Value::Kind::List, std::move(rest));
    return Fit::Loose;
  }

  lua_State* L_;
  const Overload& overload_;
  void* self_;
  int index_ = 0;  ///< Of the argument being read.
  std::array<Value, 3> few_;
  std::vector<Value> many_;
};

// Reads the arguments for each overload again to learn its complaint, and leaves out one whose
// text is already there. The type is the running function's second upvalue, so this can be called
// only beneath a function that `PushMethod` made.
[[noreturn]] void ThrowInvalidArguments(lua_State* L, const Method& method) {
  const TypeInfo& type = *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
  std::string complaints;
  for (const Overload& overload : method.overloads) {
    Call call(L, overload);
    call.ReadArguments();
    if (complaints.find(call.Complaint()) == complaints.npos)
      complaints += (complaints.empty() ? "" : "; or ") + call.Complaint();
  }
  throw Error("invalid arguments to method: {}.{} ({})", Interpreter::Of(L).classes.PathOf(type), method.name,
              complaints);
}

int CallOverloads(lua_State* L) {
  const Method& method = *static_cast<const Method*>(lua_touserdata(L, lua_upvalueindex(1)));
  const Overload* loose = nullptr;
  for (const Overload& overload : method.overloads) {
    Call call(L, overload);
    const Fit fit = call.ReadArguments();
    // An exact fit runs at once. A loose one must wait, since a later overload may fit exactly;
    // only on the last overload, with no loose one before it, can it run on the values just read.
    // Otherwise the first loose overload wins, and its arguments are read a second time below.
    if (fit == Fit::Exact || (fit == Fit::Loose && !loose && &overload == &method.overloads.back())) return call.Run();
    if (fit == Fit::Loose && !loose) loose = &overload;
  }
  if (!loose) ThrowInvalidArguments(L, method);
  Call call(L, *loose);
  call.ReadArguments();
  return call.Run();
}

int CallDelegate(lua_State* L) {
  const Box& box = *Box::At(L, lua_upvalueindex(1));
  if (!box.IsAlive()) throw Error("the delegate has been collected");
  const NativeDelegate& delegate = *static_cast<NativeDelegate*>(box.address);
  Call call(L, delegate.overload, delegate.function.get());
  if (call.ReadArguments() == Fit::None) throw Error("invalid arguments to a delegate ({})", call.Complaint());
  return call.Run();
}

// Null stands for a variable that belongs to the class itself; for an instance's variable, a
// missing or destroyed instance is an error.
void* SelfOf(lua_State* L, const Variable& variable) {
  if (!variable.owner) return nullptr;
  if (void* self = SelfAs(L, *variable.owner)) return self;
  throw Error("{} cannot be used on {}", variable.name, Characterize(L, 1));
}

}  // namespace

// The function holds bare addresses, so the type and the method must outlive the Lua state.
void PushMethod(lua_State* L, const TypeInfo& type, const Method& method) {
  lua_pushlightuserdata(L, const_cast<Method*>(&method));
  lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
  lua_pushcclosure(L, Guarded<CallOverloads>, 2);
}

// The box is the function's upvalue, which keeps it from being collected while scripts can reach
// the function.
void PushDelegate(lua_State* L, std::shared_ptr<NativeDelegate> delegate) {
  PushOne(L, Value::Of(delegate));
  lua_pushcclosure(L, Guarded<CallDelegate>, 1);
}

std::vector<Value> ReadArguments(lua_State* L, const Overload& signature, std::string_view name) {
  Call call(L, signature);
  if (call.ReadArguments() == Fit::None) throw Error("invalid arguments to {} ({})", name, call.Complaint());
  return call.TakeValues();
}

// A variable with neither getter nor setter is a constant, and its stored value is pushed.
int ReadVariable(lua_State* L, const Variable& variable) {
  if (variable.get) return Call::PushResults(L, variable.get(SelfOf(L, variable)));
  if (variable.set) throw Error("{} can only be written", variable.name);
  return Push(L, variable.constant);
}

void WriteVariable(lua_State* L, const Variable& variable) {
  constexpr int kValueIndex = 3;
  if (!variable.set) throw Error("{} can only be read", variable.name);
  void* self = SelfOf(L, variable);
  Value value;
  // A variable of a shared type also accepts nil, which clears it; for others the shape alone
  // decides.
  if (Read(L, kValueIndex, variable.shape->shared ? variable.shape->OrNil() : *variable.shape, value, true) ==
      Fit::None) {
    throw Error("{} must be {}, not {}", variable.name, Expected(L, *variable.shape, kValueIndex),
                Characterize(L, kValueIndex));
  }
  variable.set(self, &value);
}

void Describe(TypeBuilder<NativeDelegate>& type) {
  type.About(
      "What holds a native callback that scripts are given: they see it as a function, and calling it calls the game's code.");
}
OSTRADA_REGISTER_ENGINE_AS("Delegate", NativeDelegate);
OSTRADA_REGISTER_DELEGATE("System.Action", std::function<void()>);

}  // namespace ostrada

/*
 * Lets native code hold, call and index Lua functions and tables through handles that may outlive
 * the state. A handle shares a ScriptReference, which names a registry slot and a link; calling,
 * reading or writing first asks the link for its interpreter, and does nothing when the handle is
 * empty or the state has closed. Destroying a reference only queues its slot, because freeing it
 * is left to the main thread.
 */
#include "platform/script/reference.h"

#include "platform/script/interpreter.h"
#include "platform/script_reference.h"

namespace ostrada {
namespace {

Interpreter* InterpreterOf(const std::shared_ptr<ScriptReference>& reference) {
  return reference ? reference->link->interpreter.load() : nullptr;
}

// Compares identities, not slots; two empty handles are equal, an empty and a full one are not.
bool Same(const std::shared_ptr<ScriptReference>& a, const std::shared_ptr<ScriptReference>& b) {
  return a && b ? a->link == b->link && a->identity == b->identity : a == b;
}

}  // namespace

ScriptReference::ScriptReference(std::shared_ptr<ScriptLink> link, int slot, Shape::Kind kind, const void* identity)
    : link(std::move(link)), slot(slot), kind(kind), identity(identity) {
  ++this->link->reference_count;
}

ScriptReference::~ScriptReference() {
  --link->reference_count;
  const std::scoped_lock lock(link->mutex);
  link->released.push_back(slot);
  link->has_released = true;
}

ScriptFunction::operator bool() const { return InterpreterOf(reference_) != nullptr; }

bool ScriptFunction::operator==(const ScriptFunction& other) const { return Same(reference_, other.reference_); }

Value ScriptFunction::Call(std::span<const Value> arguments, const Shape* result) const {
  Value value;
  Interpreter* interpreter = InterpreterOf(reference_);
  if (!interpreter) return value;
  // Nothing of `this` is touched once the script runs: it may drop the very handle that called it.
  interpreter->Protected([&, slot = reference_->slot](lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    int count = 0;
    // A Results argument spreads out: one plain value and a Results of two make a count of 3.
    for (const Value& argument : arguments) count += Push(L, argument);
    lua_call(L, count, result ? 1 : 0);
    if (result) value = ReadResult(L, *result);
  });
  return value;
}

ScriptTable::operator bool() const { return InterpreterOf(reference_) != nullptr; }

bool ScriptTable::operator==(const ScriptTable& other) const { return Same(reference_, other.reference_); }

Value ScriptTable::Get(std::string_view key, const Shape& shape) const {
  Value value;
  Interpreter* interpreter = InterpreterOf(reference_);
  if (!interpreter) return value;
  interpreter->Protected([&](lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference_->slot);
    PushText(L, key);
    lua_gettable(L, -2);
    // A misfit can still have filled the value, as a boolean does under a Number shape, so it is
    // reset to nil.
    if (Read(L, lua_gettop(L), shape, value) == Fit::None) value = {};
  });
  return value;
}

void ScriptTable::SetValue(std::string_view key, const Value& value) const {
  Interpreter* interpreter = InterpreterOf(reference_);
  if (!interpreter) return;
  interpreter->Protected([&](lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference_->slot);
    PushText(L, key);
    // PushOne leaves exactly one value, even for Results, so the table stays at -3.
    PushOne(L, value);
    lua_settable(L, -3);
  });
}

}  // namespace ostrada

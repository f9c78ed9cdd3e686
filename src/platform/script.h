#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/convert.h"
#include "platform/event.h"
#include "platform/members.h"
#include "platform/scene.h"

namespace ostrada {

class Interpreter;

/// A function or an event that the binding layer itself puts into the module `Engine`, beside the classes, as scripts
/// call it: `Engine.Wait(seconds)`. The reference is written from it, and a function whose arguments a shape can hold
/// reads them through its signature, as a method does. Two take what no shape holds and read their
/// own, as their meaning says: `IsAlive` a destroyed object too, `StartRoutine` a native routine as well as a function.
struct EngineMember {
  std::string_view name;
  Overload signature;            ///< A function's; its `call` is unused.
  const Shape* event = nullptr;  ///< An event's shape; then `signature` is unused.
  std::string_view meaning;
};

/// A metamethod that the binding copies from a class's members to its instances' metatable, with how scripts write it.
struct ScriptOperator {
  std::string_view name;     ///< "__add"
  std::string_view written;  ///< "a + b"
  /// What the one that the binding itself gives does, where it gives instances one of its own (`OperatorsOf` tells
  /// which): "→ string". Empty for an operator that only a class's description gives.
  std::string_view given;
};
std::span<const ScriptOperator> ScriptOperators();

/// Where scripts find a class.
enum class ClassPlace {
  Bound,      ///< at the path that `ScriptState::Bind` gave it
  Engine,     ///< in the module `Engine`
  Nested,     ///< inside the class that declares it: `AssetBundleManager.EnumInitState`
  Preloaded,  ///< a global of its name, once a script requires it or first meets a value of it
};

/// One Lua 5.1 state with the binding layer in it, on the main thread.
///
/// Scripts find the engine's types in the module `Engine`. Any other described type appears where `Bind` puts it; one
/// that is not bound is preloaded: it becomes a global when a script requires its name or first meets a value of it.
/// A script's error arrives as an `Error` with its file, line and traceback, and a native exception as a script error.
class ScriptState {
 public:
  /// Gives the source of the script at a path such as "Logic/Game" or "Main.lua"; nothing when there is none.
  using FileReader = std::function<std::optional<Bytes>(const std::string& name)>;

  explicit ScriptState(FileReader read_file);
  ScriptState(const ScriptState&) = delete;
  ScriptState& operator=(const ScriptState&) = delete;

  /// Closes the state: at once, or when the script that is running has returned. Its references then do nothing.
  ~ScriptState();

  /// Opens a native library under its module name: "lpeg", "bit", "socket.core", "cjson", "cjson.safe", and "pb",
  /// "sproto.core" and "protobuf.c" in a build that links them. Requiring one that is not linked says so.
  void OpenLibrary(std::string_view module);

  /// Puts the type's class table at a dotted path, making the modules on the way.
  void Bind(std::string_view path, const TypeInfo& type);

  /// The type at a path that `Bind` was given, or of that name; null when there is none.
  const TypeInfo* FindType(std::string_view name) const;

  /// The dotted path at which scripts find the type, and what kind of place that is.
  std::string PathOf(const TypeInfo& type) const;
  ClassPlace PlaceOf(const TypeInfo& type) const;
  /// The metamethods of its instances, by their Lua names: "__tostring", "__eq", and the operators it describes.
  std::vector<std::string_view> OperatorsOf(const TypeInfo& type) const;

  /// Puts a function at the path that makes a delegate of a script function, or of a function and its first argument.
  void BindDelegateConstructor(std::string_view path);

  /// Offers `Engine.StartRoutine`, `Engine.StopRoutine` and `Engine.Wait`. The routines end with `host`.
  void EnableRoutines(Behaviour& host);

  ScriptTable Globals() const;

  /// The function at a dotted global name; null when there is none.
  ScriptFunction FindFunction(std::string_view name) const;

  // Each runs a script and returns its first result. A script that is missing is an error.
  Value DoFile(const std::string& name);
  Value DoString(std::string_view source, const std::string& chunk_name, const Shape& result = Convert<Value>::kShape);
  Value Require(const std::string& module);

  void CollectGarbage();

  /// How many script values native code holds, and how many bytes the scripts' heap does.
  std::size_t ReferenceCount() const;
  std::size_t MemoryInUse() const;

 private:
  friend class LuaLooper;

  std::shared_ptr<Interpreter> interpreter_;
};

/// Every one of them, as a state that routines are enabled in has them.
std::span<const EngineMember> EngineMembers();

/// Raises the scripts' `Engine.UpdateEvent`, `Engine.LateUpdateEvent` and `Engine.FixedUpdateEvent`, each with the
/// length of the frame or step in seconds.
class LuaLooper : public Behaviour {
 public:
  void SetState(const ScriptState& state) { interpreter_ = state.interpreter_; }

  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  std::weak_ptr<Interpreter> interpreter_;
};

}  // namespace ostrada

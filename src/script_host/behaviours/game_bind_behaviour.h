#pragma once

#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/script_reference.h"

namespace ostrada {

/// Gives its object an instance of a script module. The module's "new" gets the component and must put the instance
/// into `lua_class`; from then on the module's event functions are called with the instance and the component.
class GameBindBehaviour : public Behaviour {
 public:
  std::string m_lua_path;
  ScriptTable lua_class;

  const ScriptTable& Module() const { return table; }

  /// Changes to another module, without "OnAwake".
  void ResetLua(std::string path);

  void Awake() override;
  void OnEnable() override { Call("OnEnable"); }
  void Start() override { Call("OnStart"); }
  void OnDisable() override { Call("OnDisable"); }
  void OnDestroy() override;

 private:
  void Load();
  void Call(std::string_view function);
  void Release();

  ScriptTable table;
};

}  // namespace ostrada

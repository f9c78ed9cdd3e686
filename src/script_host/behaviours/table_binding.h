#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/convert.h"
#include "platform/scene.h"

namespace ostrada {

/// Whether the pointer is over the UI: on a phone the first finger, and false without one; elsewhere the mouse.
bool IsPointerOnUI();
/// What the reference says of a script's `IsTouchedUI`, which asks `IsPointerOnUI`.
inline constexpr std::string_view kIsTouchedUINote =
    "Whether the pointer is over the UI: on a phone the first finger, false with none; elsewhere the mouse.";

/// A script's table bound to a component, with the event functions that the table had at that moment.
class TableBinding {
 public:
  enum Role {
    kAwake,
    kEnable,
    kStart,
    kDisable,
    kDestroy,
    kExit,
    kUpdate,
    kLateUpdate,
    kFixedUpdate,
    kCollisionEnter,
    kCollisionStay,
    kCollisionExit,
    kTriggerEnter,
    kTriggerStay,
    kTriggerExit,
    kRoleCount,
  };

  /// The script function's name for each role; empty for a role that the component does not have.
  using FuncName = std::array<std::string_view, kRoleCount>;

  TableBinding(Behaviour& component, const FuncName& names) : component_(component), names_(names) {}

  const ScriptTable& Table() const { return m_table; }

  /// Releases the present table, keeps the new one and puts the injected objects into it. False when there is nothing
  /// to go on with: it is the table that is bound already, or none.
  bool Attach(const ScriptTable& table);

  /// Ends what `Attach` began: sets "this", starts forwarding, and calls "Awake".
  void Wake();

  /// Calls the role's function, when there is one, with the table, the component's object and `more`.
  template <class... More>
  void Call(Role role, More&&... more) const {
    if (loadLuaSucc && mDictFunc[role]) mDictFunc[role](m_table, component_.Owner(), std::forward<More>(more)...);
  }

  /// Calls "OnExit" and lets go of the table.
  void clearFunc();

  std::string luaFile;  ///< The table's "__cname".

 private:
  Behaviour& component_;
  const FuncName& names_;
  ScriptTable m_table;
  std::array<ScriptFunction, kRoleCount> mDictFunc;
  bool loadLuaSucc = false;
};

/// What the components that are bound to a table have in common. Events before the binding reach nothing.
template <class Parent>
class TableBehaviour : public Parent {
 public:
  void AddLuaFunc(const ScriptTable& table) {
    if (binding_.Attach(table)) binding_.Wake();
  }

  const ScriptTable& getTable() const { return binding_.Table(); }
  bool IsTouchedUI() const { return IsPointerOnUI(); }
  const std::string& LuaFile() const { return binding_.luaFile; }
  void SetLuaFile(std::string name) { binding_.luaFile = std::move(name); }

  void OnEnable() override { binding_.Call(TableBinding::kEnable); }
  void OnDisable() override { binding_.Call(TableBinding::kDisable); }
  void OnDestroy() override {
    Guard([this] { binding_.Call(TableBinding::kDestroy); });
    binding_.clearFunc();
  }

  /// Describes all but `AddLuaFunc`.
  template <class Builder>
  static Builder& DescribeBinding(Builder& type) {
    return type.template Base<Parent>()
        .Property("luaFile", &TableBehaviour::LuaFile, &TableBehaviour::SetLuaFile)
        .Note("The bound table's \"__cname\" when that is text, else empty; binding sets it anew.")
        .Method("getTable", &TableBehaviour::getTable)
        .Note("The bound table; nil before AddLuaFunc.")
        .Method("IsTouchedUI", &TableBehaviour::IsTouchedUI)
        .Note(kIsTouchedUINote);
  }

 protected:
  explicit TableBehaviour(const TableBinding::FuncName& names) : binding_(*this, names) {}

  TableBinding binding_;
};

}  // namespace ostrada

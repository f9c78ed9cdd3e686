#pragma once

#include <span>
#include <string>
#include <unordered_map>

#include "framework/core/controller.h"
#include "platform/scene.h"

namespace ostrada {

/// The names under which the managers are registered.
struct ManagerName {
  static constexpr const char* Lua = "LuaManager";
  static constexpr const char* Game = "GameManager";
  static constexpr const char* Timer = "TimeManager";
  static constexpr const char* Sound = "SoundManager";
  static constexpr const char* Panel = "PanelManager";
  static constexpr const char* Network = "NetworkManager";
  static constexpr const char* Resource = "ResourceManager";
  static constexpr const char* Thread = "ThreadManager";
  static constexpr const char* ObjectPool = "ObjectPoolManager";
};

/// Sends named messages, and keeps the managers: components on the object "GameManager", found by name. Main thread.
class Facade {
 public:
  void RegisterCommand(const std::string& name, const TypeInfo& command_class);
  void RemoveCommand(const std::string& name);
  bool HasCommand(const std::string& name) const;
  void RegisterMultiCommand(const TypeInfo& command_class, std::span<const std::string> names);
  void RemoveMultiCommand(std::span<const std::string> names);

  void SendMessageCommand(const std::string& name, Value body = {});

  /// Adds a `T` and then registers it, so its creation runs first. A name that is taken gives the manager that has it.
  template <class T>
  Ref<T> AddManager(const std::string& name) {
    if (!m_Managers.contains(name)) AddManager(name, AppGameManager().AddComponent<T>());
    return GetManager<T>(name);
  }

  /// Does nothing when the name is taken.
  void AddManager(const std::string& name, Ref<Object> manager);

  /// Null when there is none.
  template <class T>
  Ref<T> GetManager(const std::string& name) const {
    const auto found = m_Managers.find(name);
    return found == m_Managers.end() ? nullptr : found->second.As<T>();
  }

  void RemoveManager(const std::string& name);

  /// An error when no loaded scene has the object.
  GameObject& AppGameManager();

 protected:
  Facade() : m_controller(Controller::Instance()) {}

 private:
  IController& m_controller;
  Ref<GameObject> m_GameManager;
  std::unordered_map<std::string, Ref<Object>> m_Managers;
};

/// The application's facade.
class AppFacade : public Facade {
 public:
  AppFacade() { InitFramework(); }

  static AppFacade& Instance();

  /// Sends "StartUp", whose command runs the first time only.
  void StartUp();
  bool IsInstance() const { return started_; }

 private:
  void InitFramework();

  bool started_ = false;
};

}  // namespace ostrada

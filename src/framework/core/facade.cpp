/*
 * Gives the game one place to send messages and to find managers. Commands and messages go on to
 * the controller, while managers are kept here by name. Creating AppFacade registers the start-up
 * command, which StartUp then sends for and removes.
 */
#include "framework/core/facade.h"

#include "framework/lifecycle/commands.h"
#include "platform/singleton.h"

namespace ostrada {

void Facade::RegisterCommand(const std::string& name, const TypeInfo& command_class) {
  m_controller.RegisterCommand(name, command_class);
}

void Facade::RemoveCommand(const std::string& name) { m_controller.RemoveCommand(name); }

bool Facade::HasCommand(const std::string& name) const { return m_controller.HasCommand(name); }

void Facade::RegisterMultiCommand(const TypeInfo& command_class, std::span<const std::string> names) {
  for (const std::string& name : names) RegisterCommand(name, command_class);
}

void Facade::RemoveMultiCommand(std::span<const std::string> names) {
  for (const std::string& name : names) RemoveCommand(name);
}

// The message lives on this stack frame and delivery is synchronous, so a receiver must not keep a
// reference to it after it returns.
void Facade::SendMessageCommand(const std::string& name, Value body) {
  Message message(name, std::move(body));
  m_controller.ExecuteCommand(message);
}

void Facade::AddManager(const std::string& name, Ref<Object> manager) {
  m_Managers.try_emplace(name, std::move(manager));
}

// The component is looked up and destroyed before its entry goes, because afterwards the name
// would no longer find it.
void Facade::RemoveManager(const std::string& name) {
  Destroy(GetManager<Behaviour>(name));
  m_Managers.erase(name);
}

GameObject& Facade::AppGameManager() {
  // The object is found once and remembered; the search is repeated only while the reference is
  // null.
  if (!m_GameManager) m_GameManager = GameObject::Find("GameManager");
  if (!m_GameManager) throw Error("the scene needs an active object named \"GameManager\" to carry the managers");
  return *m_GameManager;
}

AppFacade& AppFacade::Instance() { return Singleton<AppFacade>(); }

void AppFacade::InitFramework() { RegisterCommand(NotiConst::START_UP, kTypeOf<StartUpCommand>); }

void AppFacade::StartUp() {
  // Set before sending, so IsInstance() is already true while the start-up command runs.
  started_ = true;
  SendMessageCommand(NotiConst::START_UP);
  // With the command gone, a later StartUp() finds none, and its message goes to subscribed views
  // instead.
  RemoveCommand(NotiConst::START_UP);
}

}  // namespace ostrada

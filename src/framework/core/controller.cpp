/*
 * Keeps two tables behind one mutex, commands by message name and views with the names they
 * subscribed to, and routes each message by them. A command takes the message alone; the views get
 * it only if its name has no command. The lock covers the tables but is released before a command
 * or view runs, so handlers may register, remove and send in turn.
 */
#include "framework/core/controller.h"

#include <algorithm>

#include "framework/core/base.h"
#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

IController& Controller::Instance() { return Singleton<Controller>(); }

// A second registration under a name replaces the first. Only the address of the class description
// is stored, so that object must outlive its entry.
void Controller::RegisterCommand(const std::string& name, const TypeInfo& command_class) {
  const std::scoped_lock lock(m_syncRoot);
  m_commandMap[name] = &command_class;
}

void Controller::RemoveCommand(const std::string& name) {
  const std::scoped_lock lock(m_syncRoot);
  m_commandMap.erase(name);
}

bool Controller::HasCommand(const std::string& name) const {
  const std::scoped_lock lock(m_syncRoot);
  return m_commandMap.contains(name);
}

void Controller::RegisterViewCommand(View& view, std::span<const std::string> names) {
  const std::scoped_lock lock(m_syncRoot);
  // Entries whose view reference has become null are swept out here, so the list doesn't grow with
  // views that are gone.
  std::erase_if(m_viewCmdMap, [](const Subscriber& subscriber) { return !subscriber.view; });
  Subscriber* subscriber = FindSubscriber(view);
  if (!subscriber) subscriber = &m_viewCmdMap.emplace_back(view);
  for (const std::string& name : names) {
    // A name is held once per view, so subscribing to it twice still delivers a message once.
    if (std::ranges::count(subscriber->names, name) == 0) subscriber->names.push_back(name);
  }
}

// The entry stays even when its last name goes, so a view that subscribes again keeps its old
// place in the delivery order.
void Controller::RemoveViewCommand(View& view, std::span<const std::string> names) {
  const std::scoped_lock lock(m_syncRoot);
  if (Subscriber* subscriber = FindSubscriber(view)) {
    for (const std::string& name : names) std::erase(subscriber->names, name);
  }
}

// The caller must hold the lock. The pointer is into a vector, so adding or erasing a subscriber
// may invalidate it.
Controller::Subscriber* Controller::FindSubscriber(View& view) {
  const auto found = std::ranges::find(m_viewCmdMap, Ref(view), &Subscriber::view);
  return found == m_viewCmdMap.end() ? nullptr : &*found;
}

void Controller::ExecuteCommand(IMessage& message) {
  std::unique_lock lock(m_syncRoot);
  if (const auto command = m_commandMap.find(message.Name()); command != m_commandMap.end()) {
    const TypeInfo& command_class = *command->second;
    // The mutex isn't recursive: a command that registers or sends would deadlock if it were still
    // held. The class reference stays usable because it refers to the description, not to the
    // map's entry.
    lock.unlock();
    if (command_class.IsA(kTypeOf<ICommand>)) command_class.create().As<ICommand&>().Execute(message);
    return;
  }

  // Delivery works on a copy, since a handler may change the list. A view that unsubscribes during
  // delivery therefore still gets this message.
  std::vector<Ref<View>> receivers;
  for (const Subscriber& subscriber : m_viewCmdMap) {
    if (std::ranges::count(subscriber.names, message.Name()) > 0) receivers.push_back(subscriber.view);
  }
  lock.unlock();
  for (const Ref<View>& view : receivers) {
    // An earlier receiver may have destroyed this view since the copy was made.
    if (view) view->OnMessage(message);
  }
}

void Describe(TypeBuilder<ControllerCommand>& type) {
  type.About("The base of the facade's commands, of which a new one runs for each message of its name.")
      .Base<ICommand>();
}
OSTRADA_REGISTER(ControllerCommand);

void Describe(TypeBuilder<ICommand>& type) { type.About("What the facade runs for a message that has a command."); }
OSTRADA_REGISTER(ICommand);

}  // namespace ostrada

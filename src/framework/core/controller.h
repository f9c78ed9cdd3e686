#pragma once

#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/message.h"
#include "platform/object.h"

namespace ostrada {

class View;

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute(IMessage& message) = 0;
};

/// The base of the commands. The controller makes a new one for every message, from its described class.
class ControllerCommand : public ICommand {
 public:
  void Execute(IMessage&) override {}
};

class IController {
 public:
  virtual ~IController() = default;

  virtual void RegisterCommand(const std::string& name, const TypeInfo& command_class) = 0;
  virtual void RegisterViewCommand(View& view, std::span<const std::string> names) = 0;
  virtual void ExecuteCommand(IMessage& message) = 0;
  virtual void RemoveCommand(const std::string& name) = 0;
  virtual void RemoveViewCommand(View& view, std::span<const std::string> names) = 0;
  virtual bool HasCommand(const std::string& name) const = 0;
};

/// Routes a message to the command registered for its name or, when there is none, to the views that subscribed to the
/// name, in the order they first subscribed. They run on the sender's thread, outside the lock; their errors reach the
/// sender.
class Controller final : public IController {
 public:
  static IController& Instance();

  void RegisterCommand(const std::string& name, const TypeInfo& command_class) override;
  void RegisterViewCommand(View& view, std::span<const std::string> names) override;
  void ExecuteCommand(IMessage& message) override;
  void RemoveCommand(const std::string& name) override;
  void RemoveViewCommand(View& view, std::span<const std::string> names) override;
  bool HasCommand(const std::string& name) const override;

 private:
  struct Subscriber {
    Ref<View> view;
    std::vector<std::string> names;
  };

  Subscriber* FindSubscriber(View& view);

  mutable std::mutex m_syncRoot;
  std::unordered_map<std::string, const TypeInfo*> m_commandMap;
  std::vector<Subscriber> m_viewCmdMap;
};

}  // namespace ostrada

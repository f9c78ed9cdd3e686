#pragma once

#include "framework/core/controller.h"

namespace ostrada {

/// Adds the managers to the object "GameManager". Each is created as it is added, so their order is that of start-up.
class StartUpCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override;
};

/// Hands a socket's event to the scripts' `Network.OnSocket`.
class SocketCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override;
};

}  // namespace ostrada

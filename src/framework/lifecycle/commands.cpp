#include "framework/lifecycle/commands.h"

#include "framework/core/facade.h"
#include "framework/core/util.h"
#include "framework/lifecycle/app_view.h"
#include "platform/describe.h"
#include "script_host/lua_manager.h"

namespace ostrada {

void StartUpCommand::Execute(IMessage&) {
  if (!Util::CheckEnvironment()) return;
  if (const Ref<GameObject> generator = GameObject::Find("GlobalGenerator")) generator->AddComponent<AppView>();

  AppFacade& facade = AppFacade::Instance();
  facade.RegisterCommand(NotiConst::DISPATCH_MESSAGE, kTypeOf<SocketCommand>);
  facade.AddManager<LuaManager>(ManagerName::Lua);
}

void SocketCommand::Execute(IMessage& message) {
  if (!message.Body().IsNil()) Util::CallMethodWith("Network", "OnSocket", message.Body().As<Arguments>());
}

void Describe(TypeBuilder<StartUpCommand>& type) { type.Base<ControllerCommand>(); }
OSTRADA_REGISTER(StartUpCommand);

void Describe(TypeBuilder<SocketCommand>& type) { type.Base<ControllerCommand>(); }
OSTRADA_REGISTER(SocketCommand);

}  // namespace ostrada

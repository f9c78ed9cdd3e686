/*
 * Sets up the framework's managers in a fixed order and passes socket events on to the scripts.
 * The start-up command registers the socket command first, so a socket message sent while the
 * managers are being created already has its handler. The managers then come one by one, and the
 * last of them carries start-up on.
 */
#include "framework/lifecycle/commands.h"

#include "framework/core/facade.h"
#include "framework/core/util.h"
#include "framework/lifecycle/app_view.h"
#include "framework/lifecycle/game_manager.h"
#include "framework/managers/object_pool_manager.h"
#include "framework/managers/panel_manager.h"
#include "framework/managers/resource_manager.h"
#include "framework/managers/sound_manager.h"
#include "framework/managers/thread_manager.h"
#include "framework/managers/timer_manager.h"
#include "platform/describe.h"
#include "script_host/lua_manager.h"

namespace ostrada {

void StartUpCommand::Execute(IMessage&) {
  if (!Util::CheckEnvironment()) return;
  // The status view is optional: without this object in the scene there are no labels, and
  // start-up goes on the same way.
  if (const Ref<GameObject> generator = GameObject::Find("GlobalGenerator")) generator->AddComponent<AppView>();

  AppFacade& facade = AppFacade::Instance();
  facade.RegisterCommand(NotiConst::DISPATCH_MESSAGE, kTypeOf<SocketCommand>);
  facade.AddManager<LuaManager>(ManagerName::Lua);
  facade.AddManager<PanelManager>(ManagerName::Panel);
  facade.AddManager<SoundManager>(ManagerName::Sound);
  facade.AddManager<TimerManager>(ManagerName::Timer);
  facade.AddManager<ResourceManager>(ManagerName::Resource);
  facade.AddManager<ThreadManager>(ManagerName::Thread);
  facade.AddManager<ObjectPoolManager>(ManagerName::ObjectPool);
  // This one must stay last, because its Awake starts the routine that goes on to use the resource
  // and script managers.
  facade.AddManager<GameManager>(ManagerName::Game);
}

void SocketCommand::Execute(IMessage& message) {
  // The body is already a list of arguments, so it is handed over whole and its elements become
  // the parameters of the script function. An event without a body is dropped.
  if (!message.Body().IsNil()) Util::CallMethodWith("Network", "OnSocket", message.Body().As<Arguments>());
}

void Describe(TypeBuilder<StartUpCommand>& type) {
  type.About("The command of the message \"StartUp\": it adds the managers to the object \"GameManager\", once.")
      .Base<ControllerCommand>();
}
OSTRADA_REGISTER(StartUpCommand);

void Describe(TypeBuilder<SocketCommand>& type) {
  type.About(
          "The command of the message \"DispatchMessage\": it hands a socket's event to Network.OnSocket(code, buffer).")
      .Base<ControllerCommand>();
}
OSTRADA_REGISTER(SocketCommand);

}  // namespace ostrada

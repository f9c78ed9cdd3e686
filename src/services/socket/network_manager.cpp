#include "services/socket/network_manager.h"

#include <mutex>

#include "framework/core/app_const.h"
#include "framework/core/util.h"
#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

class SocketEvents {
 public:
  using Event = std::pair<int, std::shared_ptr<ByteBuffer>>;

  void Add(int code, std::shared_ptr<ByteBuffer> buffer) {
    const std::scoped_lock lock(m_lockObject);
    mEvents.emplace_back(code, std::move(buffer));
  }

  std::vector<Event> TakeAll() {
    const std::scoped_lock lock(m_lockObject);
    return std::exchange(mEvents, {});
  }

 private:
  std::mutex m_lockObject;
  std::vector<Event> mEvents;
};

}  // namespace

void NetworkManager::AddEvent(int code, std::shared_ptr<ByteBuffer> buffer) {
  Singleton<SocketEvents>().Add(code, std::move(buffer));
}

void NetworkManager::Update() {
  for (const SocketEvents::Event& event : Singleton<SocketEvents>().TakeAll()) {
    const Value pair = Value::Of(std::vector{Value::Of(event.first), Value::Of(event.second)});
    Guard([&] { facade().SendMessageCommand(NotiConst::DISPATCH_MESSAGE, pair); });  // one bad frame loses no other
  }
}

void NetworkManager::OnDestroy() {
  socket = nullptr;
  Log::Info("~NetworkManager was destroy");
}

void NetworkManager::CallMethod(const std::string& func, const Arguments& arguments) {
  Util::CallMethodWith("Network", func, arguments);
}

void NetworkManager::SendConnect() {
  Socket().SendConnect(AppConst::Current().SocketAddress, AppConst::Current().SocketPort);
}

void NetworkManager::SendMessage(ByteBuffer& buffer) {
  Socket().SendMessage(buffer.ToBytes());
  buffer.Close();
}

SocketClient& NetworkManager::Socket() {
  // The connection shares the queue: that of a manager which was never created gets no `OnDestroy` to close it in time.
  if (!socket)
    socket = std::make_unique<SocketClient>(std::bind_front(&SocketEvents::Add, SharedSingleton<SocketEvents>()));
  return *socket;
}

void Describe(TypeBuilder<NetworkManager>& type) {
  type.Base<Manager>()
      .StaticMethod("AddEvent", &NetworkManager::AddEvent)
      .Method("OnInit", &NetworkManager::OnInit)
      .Method("Unload", &NetworkManager::Unload)
      .Method("CallMethod", &NetworkManager::CallMethod)
      .Method("SendConnect", &NetworkManager::SendConnect)
      .Method("SendMessage", &NetworkManager::SendMessage);
}
OSTRADA_REGISTER(NetworkManager);

}  // namespace ostrada

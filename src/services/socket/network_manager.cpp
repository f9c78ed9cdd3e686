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
  type.About(
          "The scripts' socket to the game server: a script adds it to an object, and what arrives reaches "
          "Network.OnSocket.")
      .Base<Manager>()
      .StaticMethod("AddEvent", &NetworkManager::AddEvent)
      .Parameters("code", "buffer")
      .Note(
          "Queues an event as if it had arrived: each frame a manager hands every queued one to Network.OnSocket(code, "
          "buffer).")
      .Method("OnInit", &NetworkManager::OnInit)
      .Note("Calls the script function Network.Start().")
      .Method("Unload", &NetworkManager::Unload)
      .Note("Calls the script function Network.Unload().")
      .Method("CallMethod", &NetworkManager::CallMethod)
      .Parameters("func", "...")
      .Note("Calls the script function Network[func] with the rest.")
      .Method("SendConnect", &NetworkManager::SendConnect)
      .Note(
          "Connects to AppConst.SocketAddress and SocketPort. Network.OnSocket then gets 101 once connected, 103 when "
          "the server closes, 102 on an error.")
      .Method("SendMessage", &NetworkManager::SendMessage)
      .Parameters("buffer")
      .Note(
          "Sends the buffer's bytes as one frame behind a 2-byte count, then closes the buffer; without a connection "
          "it only logs.");
}
OSTRADA_REGISTER(NetworkManager);

}  // namespace ostrada

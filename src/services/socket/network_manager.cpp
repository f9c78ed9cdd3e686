#include "services/socket/network_manager.h"

#include <deque>
#include <mutex>

#include "framework/core/app_const.h"
#include "framework/core/util.h"
#include "platform/describe.h"
#include "platform/settings.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

/// What has arrived and waits for the scripts. Bounded: the connection is not read while what waits passes
/// `limits.socketQueued`, and each frame hands over only so much, so that a server that floods neither takes memory
/// without end nor makes a frame long. Nothing is dropped or reordered.
class SocketEvents {
 public:
  using Event = std::pair<int, std::shared_ptr<ByteBuffer>>;

  /// Returns whether there is room for more.
  bool Add(int code, std::shared_ptr<ByteBuffer> buffer) {
    const std::scoped_lock lock(m_lockObject);
    const std::size_t bytes = buffer->Size();
    queued_ += bytes + NetworkManager::kOverheadPerEvent;
    mEvents.push_back({{code, std::move(buffer)}, bytes});
    if (queued_ <= limit_) return true;
    held_back_ = true;  // cleared only by the frame that lets the connection read on
    return false;
  }

  /// The oldest events, as many as one frame hands over: at least one.
  std::vector<Event> TakeForFrame() {
    const std::scoped_lock lock(m_lockObject);
    std::vector<Event> taken;
    for (std::size_t bytes = 0; !mEvents.empty() && taken.size() < NetworkManager::kMostEventsPerFrame &&
                                bytes < NetworkManager::kMostBytesPerFrame;) {
      bytes += mEvents.front().bytes;
      queued_ -= mEvents.front().bytes + NetworkManager::kOverheadPerEvent;
      taken.push_back(std::move(mEvents.front().event));
      mEvents.pop_front();
    }
    return taken;
  }

  /// Whether the connection has been told to stop reading and there is room again: then it is to read on, once.
  bool ResumeDue() {
    const std::scoped_lock lock(m_lockObject);
    if (!held_back_ || queued_ > limit_) return false;
    held_back_ = false;
    return true;
  }

 private:
  /// An event with its buffer's size when it was queued: a script may still write to a buffer that it queued, or close
  /// it, and what the queue counts must not change with that.
  struct Queued {
    Event event;
    std::size_t bytes;
  };

  const std::size_t limit_ = Settings::Current().Limit("limits.socketQueued");
  std::mutex m_lockObject;
  std::deque<Queued> mEvents;
  std::size_t queued_ = 0;  ///< What `mEvents` weigh: their bytes, and `NetworkManager::kOverheadPerEvent` each.
  bool held_back_ = false;  ///< An event found no room since the connection last read on.
};

}  // namespace

void NetworkManager::AddEvent(int code, std::shared_ptr<ByteBuffer> buffer) {
  Singleton<SocketEvents>().Add(code, std::move(buffer));
}

void NetworkManager::Update() {
  SocketEvents& events = Singleton<SocketEvents>();
  for (const SocketEvents::Event& event : events.TakeForFrame()) {
    const Value pair = Value::Of(std::vector{Value::Of(event.first), Value::Of(event.second)});
    Guard([&] { facade().SendMessageCommand(NotiConst::DISPATCH_MESSAGE, pair); });  // one bad frame loses no other
  }
  if (socket && events.ResumeDue()) socket->ResumeReading();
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
          "The scripts' socket to the game server: a script adds it to an object, and what arrives reaches Network.OnSocket.")
      .Base<Manager>()
      .StaticMethod("AddEvent", &NetworkManager::AddEvent)
      .Parameters("code", "buffer")
      .Note(
          "Queues an event as if it had arrived: each frame a manager hands the queued ones, oldest first and up to {} or {} MiB a frame, to Network.OnSocket(code, buffer).",
          NetworkManager::kMostEventsPerFrame, NetworkManager::kMostBytesPerFrame >> 20)
      .Method("OnInit", &NetworkManager::OnInit)
      .Note("Calls the script function Network.Start().")
      .Method("Unload", &NetworkManager::Unload)
      .Note("Calls the script function Network.Unload().")
      .Method("CallMethod", &NetworkManager::CallMethod)
      .Parameters("func", "...")
      .Note("Calls the script function Network[func] with the rest.")
      .Method("SendConnect", &NetworkManager::SendConnect)
      .Note(
          "Connects to AppConst.SocketAddress and SocketPort. Network.OnSocket then gets 101 once connected, 103 when the server closes, 102 on an error.")
      .Method("SendMessage", &NetworkManager::SendMessage)
      .Parameters("buffer")
      .Note(
          "Sends the buffer's bytes as one frame behind a 2-byte count, then closes the buffer; without a connection it only logs.");
}
OSTRADA_REGISTER(NetworkManager);

}  // namespace ostrada

// What a game server sends down a socket, as `SocketClient` cuts it into frames: a real connection on loopback, the
// bytes sent in pieces whose size the first byte chooses. Every whole frame reaches the sink with its code, in order,
// however the bytes were cut; a body too short for its code ends the connection, and the end is always reported.

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "framework/core/message.h"
#include "fuzz/fuzz_input.h"
#include "platform/byte_reader.h"
#include "platform/error.h"
#include "platform/log.h"
#include "services/socket/socket_client.h"
#include "support/loopback_listener.h"

using namespace ostrada;

namespace {

constexpr std::uint32_t kPeers = 8;
constexpr int kPatience = 10;  // seconds that a peer waits for the client

struct Event {
  int code;
  Bytes rest;  ///< The body after its code.
  bool operator==(const Event&) const = default;
};

/// The frames that the bytes hold, and whether they end in a body too short for its code.
std::pair<std::vector<Event>, bool> FramesOf(ByteView bytes) {
  std::vector<Event> frames;
  ByteReader reader(bytes);
  while (reader.Remaining() > sizeof(std::uint16_t)) {
    const std::size_t length = reader.Read<std::uint16_t>();
    if (length > reader.Remaining()) break;
    const ByteView body = reader.Take(length);
    if (body.size() < sizeof(std::int16_t)) return {frames, true};
    std::int16_t code;
    std::memcpy(&code, body.data(), sizeof code);
    frames.push_back({code, Bytes(body.begin() + sizeof code, body.end())});
  }
  return {frames, false};
}

class Sink {
 public:
  void operator()(int code, const std::shared_ptr<ByteBuffer>& buffer) {
    Event event{code, {}};
    // As a script would take it: what is left after the code, one byte at a time.
    try {
      for (;;) event.rest.push_back(static_cast<std::uint8_t>(buffer->ReadByte()));
    } catch (const Error&) {
    }
    const std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    changed_.notify_all();
  }

  /// The first `count` events, or nothing after ten seconds.
  std::optional<std::vector<Event>> Await(std::size_t count) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::seconds(10), [&] { return events_.size() >= count; })) return {};
    return std::exchange(events_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A client that ends the connection on a short body waits out its closing, holding a local port for a minute: peers
  // on several addresses take their turns, so that the ports last at the speed of fuzzing.
  static std::vector<LoopbackListener> peers = [] {
    std::vector<LoopbackListener> made;
    for (std::uint32_t address = 0; address < kPeers; ++address) made.emplace_back(address, kPatience);
    return made;
  }();
  static std::size_t turn = 0;
  static Sink sink;
  const LoopbackListener& peer = peers[turn++ % kPeers];
  Log::Redirect([](Log::Level, std::string_view) {});
  FuzzInput input(data, size);
  const std::size_t piece_size = 1 + input.Byte() % 64;
  const ByteView bytes = input.Rest();

  SocketClient client([](int code, std::shared_ptr<ByteBuffer> buffer) {
    sink(code, buffer);
    return true;
  });
  client.SendConnect(peer.Host(), peer.Port());
  const int connection = peer.Accept();
  Require(connection >= 0, "the client connects");
  for (std::size_t sent = 0; sent < bytes.size(); sent += piece_size) {
    const std::size_t length = std::min(piece_size, bytes.size() - sent);
    ssize_t written;
    do written = send(connection, bytes.data() + sent, length, MSG_NOSIGNAL);
    while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(length)) break;
  }
  close(connection);

  const auto [frames, broken] = FramesOf(bytes);
  const auto events = sink.Await(frames.size() + 2);
  Require(events.has_value(), "the connection, each frame and the end are reported");
  Require(events->front() == Event{Protocal::Connect, {}}, "the connection is reported first");
  const std::vector<Event> received(events->begin() + 1, events->end() - 1);
  Require(received == frames, "every whole frame arrives, in order, with its code");
  Require(events->back().code == (broken ? Protocal::Exception : Protocal::Disconnect),
          "a body too short for its code breaks the connection, and a peer that leaves ends it");
  client.Close();
  Require(events->size() == frames.size() + 2 && !sink.Await(0)->size(), "nothing more is reported");
  return 0;
}

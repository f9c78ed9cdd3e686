#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/tcp.h"
#include "services/socket/byte_buffer.h"

namespace ostrada {

/// A TCP connection that carries frames: a 2-byte little-endian length, then the body. A received body starts with its
/// 2-byte message code. `NetworkManager` owns it and calls it on the main thread.
class SocketClient {
 public:
  /// Called on the connection's thread, with a message code or one of `Protocal`'s. Returns whether there is room for
  /// more: when there is not, the connection is not read until `ResumeReading`.
  using EventSink = std::function<bool(int code, std::shared_ptr<ByteBuffer> buffer)>;

  explicit SocketClient(EventSink sink) : sink_(std::move(sink)) {}

  /// Starts a new connection in place of the present one. A failure is logged and raises no event.
  void SendConnect(const std::string& host, int port);

  /// A body of more than 65,535 bytes is an error. Without a connection the frame is dropped.
  void SendMessage(ByteView body);

  /// Raises no event.
  void Close();

  /// Reads on, once the sink has made room again.
  void ResumeReading();

 private:
  bool OnReceive(ByteView bytes);
  void OnEnded(TcpConnection::End end, const std::string& reason);
  void OnDisconnected(int code, std::string_view kind, std::string_view reason);

  EventSink sink_;
  Bytes memStream;  ///< Received, but not yet cut into frames. The connection's thread has it while there is one.
  std::unique_ptr<TcpConnection> client;
};

}  // namespace ostrada

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/bytes.h"

namespace ostrada {

/// One outgoing TCP connection without send coalescing, served by a thread of its own. It starts to connect when it is
/// made, and closes silently when it ends.
class TcpConnection {
 public:
  enum class End {
    UnknownHost,
    ConnectFailed,
    ClosedByPeer,
    Broken,  ///< A read failed, or `received` threw.
  };

  /// Called on the connection's thread, and never once the destructor has returned.
  struct Events {
    std::function<void()> connected;
    /// Returns whether to read on. Reading then waits for `ResumeReading`, and the connection's own flow control holds
    /// the peer back meanwhile.
    std::function<bool(ByteView bytes)> received;
    std::function<void(const std::string& reason)> write_failed;
    std::function<void(End end, const std::string& reason)> ended;  ///< Once at most.
  };

  TcpConnection(std::string host, int port, Events events);
  ~TcpConnection();

  bool IsConnected() const;

  /// Returns at once. Bytes leave in the order they were given.
  void Send(Bytes bytes);

  /// Reading that `received` has paused goes on; otherwise nothing happens. Any thread.
  void ResumeReading();

 private:
  class Socket;
  std::unique_ptr<Socket> socket_;
};

}  // namespace ostrada

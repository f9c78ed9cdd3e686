#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrada {

/// A listening socket on an address of the loopback range, at a free port: a test's own end of a connection.
class LoopbackListener {
 public:
  /// On 127.0.0.1 plus `address_in_range`. `Accept` waits at most `patience` seconds.
  explicit LoopbackListener(std::uint32_t address_in_range = 0, int patience = 30);
  LoopbackListener(LoopbackListener&& other) noexcept;
  LoopbackListener& operator=(LoopbackListener&&) = delete;
  ~LoopbackListener();

  const std::string& Host() const { return host_; }
  int Port() const { return port_; }

  /// The next connection, or -1 when none came in time. A wait that a signal interrupts goes on.
  int Accept() const;

  void StopListening();

 private:
  int socket_;
  std::string host_;
  int port_ = 0;
};

/// Reads a connection up to the end of an HTTP request's head, or until it ends, and returns what it read: the head is
/// what a test's server passes over before it answers.
std::string ReadRequestHead(int connection);

/// Sends the bytes whole, or as much as the connection takes before it ends.
void SendAll(int connection, std::string_view bytes);

}  // namespace ostrada

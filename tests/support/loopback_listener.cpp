/*
 * Gives a test the server's end of a TCP connection within the machine. The constructor binds,
 * listens and learns the port, Accept hands out connections, and the two free functions read and
 * write on them. The listener owns its listening socket alone: a descriptor from Accept is the
 * caller's to close.
 */
#include "support/loopback_listener.h"

#include <array>
#include <cerrno>
#include <utility>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/error.h"

namespace ostrada {

LoopbackListener::LoopbackListener(std::uint32_t address_in_range, int patience)
    : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
  // The port stays 0, which asks the kernel for a free one; getsockname then writes the chosen
  // port back into address.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + address_in_range)}};
  host_ = inet_ntoa(address.sin_addr);
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (bind(socket_, generic, size) || listen(socket_, 1) || getsockname(socket_, generic, &size)) {
    close(socket_);
    throw Error("cannot listen on {}", host_);
  }
  // On Linux a listening socket's receive timeout also bounds accept, which then fails, and Accept
  // returns -1.
  const timeval waiting{.tv_sec = patience};
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &waiting, sizeof waiting);
  port_ = ntohs(address.sin_port);
}

// The source is left with -1, which StopListening skips, so the descriptor is closed once.
LoopbackListener::LoopbackListener(LoopbackListener&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)), host_(std::move(other.host_)), port_(other.port_) {}

LoopbackListener::~LoopbackListener() { StopListening(); }

int LoopbackListener::Accept() const {
  int connection;
  do connection = accept(socket_, nullptr, nullptr);
  while (connection < 0 && errno == EINTR);
  return connection;
}

void LoopbackListener::StopListening() {
  if (socket_ >= 0) close(std::exchange(socket_, -1));
}

std::string ReadRequestHead(int connection) {
  std::string request;
  std::array<char, 4096> buffer;
  for (ssize_t count; request.find("\r\n\r\n") == std::string::npos &&
                      (count = recv(connection, buffer.data(), buffer.size(), 0)) > 0;) {
    // Bytes after the blank line that came in the same read are returned too.
    request.append(buffer.data(), count);
  }
  return request;
}

void SendAll(int connection, std::string_view bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    // send may take just a part, so the loop goes on from there. MSG_NOSIGNAL turns a closed peer
    // into an error return where SIGPIPE would end the test process.
    const ssize_t count = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return;
    sent += count;
  }
}

}  // namespace ostrada

/*
 * Serves each connection with a thread of its own, which runs an asio context. The public calls
 * mostly post work to that context, so the buffers and the other flags need no lock; `connected_`
 * is atomic because it is read from outside. Control passes from the name lookup to the connection
 * and then to a chain of reads, each started by the one before. Sends run beside them through two
 * buffers, and a failed lookup, connection or read ends in `Finish`.
 */
#include "platform/tcp.h"

#include <array>
#include <atomic>
#include <limits>
#include <thread>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "platform/error.h"
#include "platform/network.h"
#include "platform/thread_pool.h"

namespace ostrada {

using asio::ip::tcp;

/// Everything but the public functions runs on `thread_`.
class TcpConnection::Socket {
 public:
  Socket(std::string host, int port, Events events) : events_(std::move(events)) {
    // Queued before the thread starts, so it is the first work that the thread finds.
    asio::post(context_, [this, host = std::move(host), port] { Resolve(host, port); });
    thread_ = StartThread("a socket", [this] { Guard([this] { Run(); }); });
  }

  // Must not run inside an event: those are called on `thread_`, which cannot join itself.
  ~Socket() {
    // Queued rather than immediate, so that what was sent just before is handed to the system first.
    asio::post(context_, [this] {
      closing_ = true;
      context_.stop();
    });
    thread_.join();
  }

  bool IsConnected() const { return connected_; }

  void ResumeReading() {
    asio::post(context_, [this] {
      // A second call finds `paused_` false, so two reads never share the buffer. A call from
      // within `received` is queued, and so runs after `paused_` is set.
      if (std::exchange(paused_, false) && connected_ && !closing_) Read();
    });
  }

  void Send(Bytes bytes) {
    asio::post(context_, [this, bytes = std::move(bytes)] {
      // Bytes that come up before the connection is made, or after its end, are dropped.
      if (!connected_) return;
      const bool writing = !being_written_.empty();
      waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
      if (!writing) Write();
    });
  }

 private:
  static constexpr std::size_t kReadSize = 8192;

  void Run() {
    context_.run();
    // A write may have finished unnoticed, with the last bytes waiting behind it.
    context_.restart();
    // Takes only what is ready and does not wait for the peer. Without the restart, a stopped
    // context would run nothing.
    context_.poll();
  }

  void Resolve(const std::string& host, int port) {
    // Refusals here arrive as an `ended` event, like later failures, and not from the constructor.
    if (host.empty()) return Finish(End::UnknownHost, "No host is named");
    if (port < 0 || port > std::numeric_limits<std::uint16_t>::max()) {
      return Finish(End::ConnectFailed, fmt::format("{} is not a port", port));
    }
    if (!Network::IsReachable()) return Finish(End::ConnectFailed, Network::kUnreachable);
    resolver_.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service,
                            [this](std::error_code error, const tcp::resolver::results_type& addresses) {
                              error ? Finish(End::UnknownHost, error.message()) : Connect(addresses);
                            });
  }

  void Connect(const tcp::resolver::results_type& addresses) {
    asio::async_connect(socket_, addresses, [this](std::error_code error, const tcp::endpoint&) {
      if (closing_) return;
      if (!error) socket_.set_option(tcp::no_delay(true), error);
      // Lets `write_some` return at once when the system's buffer is full, where it would
      // otherwise hold up the thread.
      if (!error) socket_.non_blocking(true, error);
      if (error) return Finish(End::ConnectFailed, error.message());
      // Set before the event, so that its handler already finds the connection open.
      connected_ = true;
      events_.connected();
      Read();
    });
  }

  void Read() {
    socket_.async_read_some(asio::buffer(read_buffer_), [this](std::error_code error, std::size_t count) {
      if (closing_) return;
      if (error) return Finish(error == asio::error::eof ? End::ClosedByPeer : End::Broken, error.message());
      bool read_on = false;
      try {
        read_on = events_.received({read_buffer_.data(), count});
      } catch (const std::exception& refusal) {
        return Finish(End::Broken, refusal.what());
      }
      if (read_on) return Read();
      paused_ = true;
    });
  }

  /// Gives the system what it takes at once, and leaves the rest to one write in the background: two would interleave.
  void Write() {
    // Whatever fails here leaves the bytes untaken; the background write then meets a lasting
    // error and reports it.
    std::error_code left_to_the_background;
    const std::size_t taken = socket_.write_some(asio::buffer(waiting_), left_to_the_background);
    // Of 10,000 bytes waiting, with 6,000 taken, the last 4,000 move here. They must stay
    // unchanged until the write ends, so new ones gather in `waiting_`.
    being_written_.assign(waiting_.begin() + taken, waiting_.end());
    waiting_.clear();
    if (being_written_.empty()) return;
    asio::async_write(socket_, asio::buffer(being_written_), [this](std::error_code error, std::size_t) {
      being_written_.clear();
      if (error) waiting_.clear();
      // A failed write does not end the connection by itself; the reads go on.
      if (error && connected_) events_.write_failed(error.message());
      if (!waiting_.empty()) Write();
    });
  }

  void Finish(End end, const std::string& reason) {
    // Cleared before the close, so that a write which the close aborts is not reported as failed.
    connected_ = false;
    std::error_code ignored;
    socket_.close(ignored);
    if (!closing_) events_.ended(end, reason);
  }

  const Events events_;
  std::atomic<bool> connected_ = false;
  bool closing_ = false;
  bool paused_ = false;  ///< No read is outstanding, until `ResumeReading`.
  std::array<std::uint8_t, kReadSize> read_buffer_;
  // Empty exactly when no background write is outstanding, which is how `Send` tells.
  Bytes being_written_;
  Bytes waiting_;
  asio::io_context context_;
  /// Keeps the thread serving while no read is outstanding, so that `ResumeReading` finds it; until the destructor.
  asio::executor_work_guard<asio::io_context::executor_type> serving_ = asio::make_work_guard(context_);
  tcp::resolver resolver_{context_};
  tcp::socket socket_{context_};
  std::thread thread_;
};

TcpConnection::TcpConnection(std::string host, int port, Events events)
    : socket_(std::make_unique<Socket>(std::move(host), port, std::move(events))) {}

TcpConnection::~TcpConnection() = default;

bool TcpConnection::IsConnected() const { return socket_->IsConnected(); }

void TcpConnection::Send(Bytes bytes) { socket_->Send(std::move(bytes)); }

void TcpConnection::ResumeReading() { socket_->ResumeReading(); }

}  // namespace ostrada

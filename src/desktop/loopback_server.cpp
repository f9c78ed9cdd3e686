/*
 * Runs an HTTP server on the loopback address that answers from a table of handlers, or else from
 * a folder of advert files, and remembers its latest requests. `LoopbackServer` hands its calls to
 * `Server`, which owns the listener thread. In `Serve`, a request is noted by `Admit`, waits there
 * while its path is held, and is then answered without the lock. One mutex guards the routes,
 * holds, noted requests and stop flag, and `Change` wakes the waiting threads after each change.
 */
#include "desktop/loopback_server.h"

#include <condition_variable>
#include <deque>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/http.h"
#include "platform/thread_pool.h"

namespace ostrada {
namespace {

constexpr char kHost[] = "127.0.0.1";
constexpr std::string_view kAdvertPrefix = "/adverts/";
constexpr std::size_t kRequestsKept = 1000;
constexpr int kNotFound = 404;
// The length announced for an endless reply that is not chunked, 2 to the power of 40 bytes. The
// reply is meant to be broken off long before.
constexpr std::size_t kEndlessClaim = std::size_t{1} << 40;
constexpr std::size_t kEndlessPiece = 64 * 1024;
constexpr char kBytes[] = "application/octet-stream";

/// As many requests as a server of the outside would serve at once, say.
constexpr int kServingThreads = 16;

/// Serves connections on threads that are started as they are needed, so that a system short of threads still has the
/// server run on those it has. With none at all, the listener serves each connection itself.
class ServingThreads : public httplib::TaskQueue {
 public:
  ServingThreads() { threads_.SetMaxThreads(kServingThreads); }

  void enqueue(std::function<void()> serve) override {
    try {
      threads_.Queue([serve](std::stop_token) { serve(); });
    } catch (const Refused&) {
      serve();
    }
  }

  void shutdown() override { threads_.Stop(); }

 private:
  ThreadPool threads_{"the loopback server's connections"};
};

LoopbackServer::Reply JsonReply(const nlohmann::json& json) {
  return {.body = json.dump(), .headers = {{"Content-Type", "application/json"}}};
}

}  // namespace

class LoopbackServer::Server {
 public:
  explicit Server(std::string advert_folder) : advert_folder_(std::move(advert_folder)) {
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
      Serve(request, response);
    };
    http_.Get(".*", serve).Post(".*", serve);
    http_.set_keep_alive_max_count(1);  // an idle connection would keep `Stop` waiting
    http_.new_task_queue = [] { return new ServingThreads; };
    http_.set_tcp_nodelay(true);
    // Done here and not on the thread, so that a failure is thrown to the caller and the address
    // is known once the constructor returns.
    Bind();
    listener_ = StartThread("the loopback server", [this] {
      try {
        http_.listen_after_bind();
      } catch (const std::exception& error) {  // the threads that it serves with were refused
        // An exception that left the thread's function would end the process, so its reason is
        // kept for the constructor to throw.
        Change([&] { refusal_ = Log::Reason(error); });
      }
    });
    // Until it runs, the library would overlook a stop.
    while (!http_.is_running() && !Refusal()) std::this_thread::yield();
    if (const auto refusal = Refusal()) {
      // Joined before throwing, since destroying a `std::thread` that is still joinable ends the
      // process.
      listener_.join();
      throw Refused("the system refused the loopback server its threads: {}", *refusal);
    }
  }

  void Stop() {
    // Once stopped, the thread is no longer joinable, so the destructor may follow an explicit
    // `Stop`.
    if (!listener_.joinable()) return;
    // Set before the join, which waits for the connections being served: it wakes requests on held
    // paths and ends endless replies.
    Change([&] { stopping_ = true; });
    http_.stop();
    listener_.join();
  }

 private:
  friend class LoopbackServer;

  void Bind() {
    int descriptor = -1;
    // A hook that the library calls with each socket it makes, used here to get hold of the
    // descriptor.
    http_.set_socket_options([&descriptor](int made) { descriptor = made; });
    const int port = http_.bind_to_any_port(kHost);
    // The hook refers to a local variable, so it must not outlive this call.
    http_.set_socket_options(nullptr);
    if (port < 0) throw Error("cannot listen on {}", kHost);
    listen(descriptor, SOMAXCONN);  // the library's backlog of 5 would make a burst of requests wait for a second
    // Keeps a program started by this process from inheriting the socket.
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    address_ = fmt::format("http://{}:{}", kHost, port);
  }

  void Change(const std::function<void()>& change) {
    const std::scoped_lock lock(mutex_);
    change();
    changed_.notify_all();
  }

  void Serve(const httplib::Request& in, httplib::Response& out) {
    const Request request{in.method, in.path, {in.headers.begin(), in.headers.end()}, in.body};
    const Handler handler = Admit(request);
    // The handler is a copy and runs outside the lock, so it may itself call `Route` or `Release`,
    // and several can run at once.
    Reply reply = handler ? handler(request) : AdvertFile(request.path);
    out.status = reply.status;
    out.headers.insert(reply.headers.begin(), reply.headers.end());
    if (reply.endless) return Flood(std::move(reply), out);
    if (!reply.chunked) {
      out.body = std::move(reply.body);
      return;
    }
    // The body moves into the provider, which may be called after `Serve` has returned and `reply`
    // is gone.
    out.set_chunked_content_provider(kBytes, [body = std::move(reply.body)](std::size_t, httplib::DataSink& sink) {
      sink.write(body.data(), body.size());
      sink.done();
      return true;
    });
  }

  /// Repeats the body in large pieces until the client hangs up or the server stops.
  void Flood(Reply reply, httplib::Response& out) {
    // An empty body would never fill the piece, and the loop below would not end. A body of 3
    // bytes is repeated 21846 times, to 65538 bytes.
    if (reply.body.empty()) reply.body = " ";
    std::string piece;
    while (piece.size() < kEndlessPiece) piece += reply.body;
    const auto send = [this, piece = std::move(piece)](std::size_t, std::size_t, httplib::DataSink& sink) {
      // Asked before each piece, so a stop takes effect once the write under way returns.
      if (IsStopping()) return false;
      return sink.write(piece.data(), piece.size());
    };
    if (reply.chunked) {
      out.set_chunked_content_provider(
          kBytes, [send](std::size_t offset, httplib::DataSink& sink) { return send(offset, 0, sink); });
    } else {
      out.set_content_provider(kEndlessClaim, kBytes, send);
    }
  }

  std::optional<std::string> Refusal() {
    const std::scoped_lock lock(mutex_);
    return refusal_;
  }

  bool IsStopping() {
    const std::scoped_lock lock(mutex_);
    return stopping_;
  }

  /// Notes the request, waits while its path is held, and returns the path's handler if it has one.
  Handler Admit(const Request& request) {
    std::unique_lock lock(mutex_);
    // The oldest request makes room, so request 1001 pushes out the first.
    if (requests_.size() == kRequestsKept) requests_.pop_front();
    requests_.push_back(request);
    // The request is noted before this wait, so `Requests` shows it while it is still held. Any
    // change wakes it, and it sleeps again unless its own path was released or the server stops.
    changed_.wait(lock, [&] { return stopping_ || !held_.contains(request.path); });
    // Looked up after the wait, so that a handler set while the path was held is the one used.
    const auto route = routes_.find(request.path);
    return route == routes_.end() ? nullptr : route->second;
  }

  Reply AdvertFile(const std::string& path) const {
    // "/adverts/a/b.mp4" stands for "a/b.mp4" in the folder. Without a folder, every path that has
    // no handler is not found.
    if (advert_folder_.empty() || !path.starts_with(kAdvertPrefix)) return {.status = kNotFound};
    try {
      return {.body = Files::ReadText(Files::Join(advert_folder_, path.substr(kAdvertPrefix.size())),
                                      Http::kDownloadInMemorySetting),
              .headers = {{"Content-Type", kBytes}}};
    } catch (const Error&) {
      return {.status = kNotFound};
    }
  }

  const std::string advert_folder_;
  std::string address_;
  httplib::Server http_;
  std::thread listener_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Handler> routes_;
  std::set<std::string> held_;
  std::optional<std::string> refusal_;
  std::deque<Request> requests_;
  bool stopping_ = false;
};

LoopbackServer::LoopbackServer(std::string advert_folder)
    : server_(std::make_unique<Server>(std::move(advert_folder))) {
  // The address can be given out here because `Server` has bound its port in its own constructor.
  Answer("/version/getVersionUrl", JsonReply({{"code", 1}, {"data", {{"url", Address()}}}, {"msg", "ok"}}));
  Answer("/tongji/saveTongjiAccountRecord", JsonReply({{"code", 1}, {"msg", "ok"}}));
  Answer("/json", JsonReply({{"status", "success"}, {"country", "China"}, {"region", "GD"}}));
}

LoopbackServer::~LoopbackServer() { Stop(); }

const std::string& LoopbackServer::Address() const { return server_->address_; }

void LoopbackServer::Route(const std::string& path, Handler handler) {
  // Replaces an earlier handler of the path; requests that already took their copy finish with the
  // old one.
  server_->Change([&] { server_->routes_[path] = std::move(handler); });
}

void LoopbackServer::Answer(const std::string& path, Reply reply) {
  Route(path, [reply = std::move(reply)](const Request&) { return reply; });
}

// Holds do not add up: a path held twice is freed by one `Release`.
void LoopbackServer::Hold(const std::string& path) {
  server_->Change([&] { server_->held_.insert(path); });
}

void LoopbackServer::Release(const std::string& path) {
  server_->Change([&] { server_->held_.erase(path); });
}

void LoopbackServer::Stop() { server_->Stop(); }

std::vector<LoopbackServer::Request> LoopbackServer::Requests(const std::string& path) const {
  // Copied under the lock, oldest first, because the serving threads go on adding requests.
  const std::scoped_lock lock(server_->mutex_);
  std::vector<Request> found;
  std::ranges::copy_if(server_->requests_, std::back_inserter(found),
                       [&](const Request& request) { return request.path == path; });
  return found;
}

}  // namespace ostrada

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"

namespace ostrada {

/// Stands in for the game's servers, over real sockets on a free port of this machine. It answers
///
///     POST /version/getVersionUrl             with its own address as the game server's
///     POST /tongji/saveTongjiAccountRecord    with success
///     GET  /json                              with a place in mainland China
///     GET  /adverts/NAME                      with the file NAME of its advert folder
///
/// and anything else with 404. Any thread may use it; handlers run on the server's threads.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    Http::Headers headers;
    std::string body;
  };

  struct Reply {
    std::string body;
    int status = 200;
    Http::Headers headers;
    /// Sent in chunks, without a length, as a server does that does not know it beforehand.
    bool chunked = false;
    /// The body is sent again and again until the client hangs up, as a hostile server would: chunked, or else after a
    /// length that claims a terabyte.
    bool endless = false;
  };

  using Handler = std::function<Reply(const Request&)>;

  /// It is listening when this returns. Without a folder it has no advert files.
  explicit LoopbackServer(std::string advert_folder = {});
  ~LoopbackServer();

  /// "http://127.0.0.1:PORT"
  const std::string& Address() const;

  /// Adds a path, or changes how one is answered.
  void Route(const std::string& path, Handler handler);
  void Answer(const std::string& path, Reply reply);

  /// Makes the server slow: requests for the path are noted, but not answered until `Release`.
  void Hold(const std::string& path);
  void Release(const std::string& path);

  /// Makes the server absent: connections are refused from now on.
  void Stop();

  /// The requests for a path among the latest thousand, oldest first.
  std::vector<Request> Requests(const std::string& path) const;

 private:
  class Server;
  std::unique_ptr<Server> server_;
};

}  // namespace ostrada

#pragma once

#include <functional>
#include <string>

#include "platform/http.h"
#include "platform/scene.h"
#include "platform/script_reference.h"

namespace ostrada {

/// JSON over HTTP. A request's result is the reply's text or, when it failed, the error's: callers tell them apart by
/// content. An empty reply calls nothing back, and one longer than the settings' text limit fails, as does one that
/// would take the replies held in memory past their total. A result that waits for its script callback is held in
/// memory until it has been given. Requests are started on the main thread and run on the workers.
class HttpClient {
 public:
  using Completion = std::function<void(const std::string& result)>;

  struct HttpData {
    std::string url;
    std::string data;               ///< The body of a POST.
    ScriptFunction func;            ///< Given the result by `NetQueueMessage`.
    Completion onCompelte;          ///< Given the result on the worker.
    Http::ContinueHandler onError;  ///< Hears interim "100 Continue" responses, on the worker.
    std::string message;            ///< The result that `func` is given.
  };

  // These three return the empty text, at once.
  static std::string PostWebRequest(std::string url, std::string data, ScriptFunction func);
  static std::string PostWebRequest(std::string url, std::string data, Completion onCompelte,
                                    Http::ContinueHandler error);
  static std::string GetWebRequest(std::string url, ScriptFunction func);

  /// Queues a POST.
  static void RunThread(HttpData httpData);
  static void RunGetThread(HttpData httpData);

  // These three wait for the result, which a quit makes a failure at once. Only the first uses the shared cookies,
  // and gives up after 20 s.
  static std::string PostWebRequestEx(std::string url, std::string data, Http::ContinueHandler error);
  static std::string PostWebRequestNCookie(std::string url, std::string data);
  static std::string GetWebRequestEx(std::string url);

  /// Replaces the cookie store that all instances share with an empty one.
  void ResetCookie();

  /// A request of content type "application/json": a POST when it has a body. Its reply is held to the text limit of
  /// the settings, and shares the budget of replies in memory.
  static Http::Request JsonRequest(std::string url, std::optional<std::string> body);
};

/// Hands one finished request a frame to its script callback, in the order they finished. While no scene carries one,
/// results wait.
class NetQueueMessage : public Behaviour {
 public:
  void Update() override;
};

}  // namespace ostrada

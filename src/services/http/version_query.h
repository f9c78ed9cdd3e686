#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/http.h"

// The exchange in which the version server names the game server. The start-up check and the scripts' query share it.
// Main thread.

namespace ostrada {

struct URLRequestData {
  int type = 0;
  std::string version;  ///< The package's version code, in decimal.

  std::string ToJson() const;
};

struct URLResponseData {
  int id = 0;
  int type = 0;
  std::string version;
  std::string url;  ///< The game server's base address.
};

struct ResponseMessage {
  static constexpr int kSuccess = 1;

  int code = 0;
  URLResponseData data;
  std::string msg;

  /// A text that is not a JSON object is an error.
  static ResponseMessage Parse(std::string_view text);

  /// Only over http or https: any other address, such as a folder's, names none.
  bool NamesServer() const { return code == kSuccess && Http::IsAddress(data.url); }
};

struct VersionQuery {
  /// Each may be empty. None is called for a reply that can be read but names no server.
  struct Outcomes {
    std::function<void()> action;    ///< `URLManager` holds the server's answer.
    Http::ContinueHandler onError;   ///< The result contains "error". It is given status 0 and no headers.
    std::function<void()> unusable;  ///< The result is not a JSON object, or `action` raised.
  };

  /// Puts the default address into `URLManager`, logs the query, and returns the body to post to `AppConst::URL()`.
  static std::string Begin();

  /// Asks in the background. The outcome comes in a later frame.
  static void Send(Outcomes outcomes);
};

}  // namespace ostrada

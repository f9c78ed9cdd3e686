#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/http.h"

namespace ostrada {

/// Fetches an address in the background while the main thread polls it. For the engine's own reads it reads from the
/// package ("jar:file://X!/assets/Y", or the same folder under the names that other platforms give it), from files
/// ("file://" or an absolute path) and from servers (a GET over http or https). An address that came from outside asks
/// a server or nothing. Dropping it abandons the request.
class WebRequest {
 public:
  /// For an address that came from outside: one that is neither http nor https fails, and so does a reply longer than
  /// `reply_limit` bytes.
  struct ServerOnly {
    std::size_t reply_limit;
  };

  /// For a server's reply that goes into a file, as `Http::Download` writes it, in place of `Data()`: within
  /// `reply_limit` bytes too, when there is one.
  struct ToFile {
    std::string path;
    std::optional<std::size_t> reply_limit = {};
  };

  /// A server's reply may be as long as `limits.downloadInMemory` allows, and a file as long as
  /// `limits.fileInMemory` allows.
  explicit WebRequest(std::string url);
  /// The same, for what may be as long as the setting `setting` allows; a longer one fails, naming it for a file.
  WebRequest(std::string url, std::string_view setting);
  WebRequest(std::string url, ServerOnly outside);
  WebRequest(std::string url, const ToFile& target);
  ~WebRequest();

  const std::string& Url() const { return url_; }

  /// Never in the frame that made the request. The rest says nothing until this has been true.
  bool IsDone();

  /// Empty after a success.
  const std::string& ErrorText() const { return error_; }
  /// The server was not reached, or the exchange broke off: there is an error, but no status.
  bool IsConnectionError() const { return !error_.empty() && response_code_ == 0; }
  /// The server's status; 200 after a read that succeeded.
  int ResponseCode() const { return response_code_; }
  /// From 0 to 1, also while it is under way.
  float Progress() const;

  /// While this holds a server's reply, the reply has its part of what replies held in memory may take.
  const Bytes& Data() const { return data_; }
  /// The caller holds the reply from then on, and the part is given back.
  Bytes TakeData() {
    claim_.Release();
    return std::move(data_);
  }

 private:
  struct Transfer;

  std::string url_;
  std::unique_ptr<Transfer> transfer_;  ///< Null once it is done.
  std::string error_;
  int response_code_ = 0;
  Bytes data_;
  Http::MemoryClaim claim_;
};

}  // namespace ostrada

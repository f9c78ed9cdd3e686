/*
 * Fetches an address in the background, by an HTTP download or by a file read in a background job,
 * while the owner polls. The constructors start the transfer at once, and IsDone collects it: it
 * stores the reply or the error and then drops the transfer. A null `transfer_` therefore means
 * finished, and the reply, the error and the status are filled in by the first IsDone that returns
 * true.
 */
#include "platform/web_request.h"

#include "platform/application.h"
#include "platform/background_job.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/network/background_request.h"
#include "platform/settings.h"

namespace ostrada {
namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusNotFound = 404;

/// The file that an address stands for.
std::string LocalPath(std::string_view url, const std::string& package) {
  const std::string content_locations[] = {"jar:file://" + package + "!/assets/", "file://" + package + "/Raw/",
                                           "file://" + package + "/StreamingAssets/", package + "/StreamingAssets/"};
  for (const std::string& location : content_locations) {
    if (url.starts_with(location)) return Files::Join(package + "/assets", url.substr(location.size()));
  }
  constexpr std::string_view kFileScheme = "file://";
  if (url.starts_with(kFileScheme)) return std::string(url.substr(kFileScheme.size()));
  if (url.starts_with('/')) return std::string(url);
  // LocalPath runs inside the background job, so this error comes out of Take and ends up as the
  // request's error text.
  throw Error("\"{}\" is not an address that can be read", url);
}

}  // namespace

/// One of the two.
struct WebRequest::Transfer {
  std::optional<BackgroundJob<Bytes>> reading;
  std::optional<Http::BackgroundRequest> download;

  bool IsDone() const { return download ? download->IsDone() : reading->IsDone(); }
  // A file read that succeeds takes on the status 200, so IsDone can treat both kinds of reply
  // alike.
  Http::Response Take() { return download ? download->Take() : Http::Response{kStatusOk, reading->Take()}; }
};

// A server's reply is a download; a file, the package's or another, is held as the package's files are.
WebRequest::WebRequest(std::string url)
    : WebRequest(url, Http::IsAddress(url) ? Http::kDownloadInMemorySetting : Files::kFileInMemorySetting) {}

WebRequest::WebRequest(std::string url, std::string_view setting)
    : url_(std::move(url)), transfer_(std::make_unique<Transfer>()) {
  const std::size_t limit = Settings::Current().Limit(setting);
  // From here on `url_` is the one to read, as the parameter has been moved into it.
  if (Http::IsAddress(url_)) {
    transfer_->download.emplace(url_, limit);
  } else {
    // The job runs on its own, so it captures copies and nothing of this object. `setting` is only
    // a view, whose text might not last as long as the job, and so becomes a string.
    transfer_->reading.emplace([url = url_, package = Application::DataPath(), limit, setting = std::string(setting)] {
      return Files::Read(LocalPath(url, package), limit, setting);
    });
  }
}

// The HTTP client refuses what is no server's address, in its own words.
WebRequest::WebRequest(std::string url, ServerOnly outside)
    : url_(std::move(url)), transfer_(std::make_unique<Transfer>()) {
  transfer_->download.emplace(url_, outside.reply_limit);
}

WebRequest::WebRequest(std::string url, const ToFile& target)
    : url_(std::move(url)), transfer_(std::make_unique<Transfer>()) {
  transfer_->download.emplace(url_, target.path, target.reply_limit);
}

// Defined here, where Transfer is complete, because std::unique_ptr needs the whole type to delete
// it.
WebRequest::~WebRequest() = default;

bool WebRequest::IsDone() {
  if (!transfer_) return true;
  if (!transfer_->IsDone()) return false;
  // A Failure brings its own status. Any other exception, such as one for a missing file, gets 404
  // and the prefix "read error: ".
  try {
    Http::Response response = transfer_->Take();
    data_ = std::move(response.body);
    claim_ = std::move(response.claim);
    response_code_ = response.status;
  } catch (const Http::Failure& failure) {
    error_ = failure.what();
    response_code_ = failure.Status();
  } catch (const std::exception& error) {
    error_ = fmt::format("read error: {}", Log::Reason(error));
    response_code_ = kStatusNotFound;
  }
  // Dropped after a failure as well, so that Take is called once and later calls return true with
  // the same result.
  transfer_ = nullptr;
  return true;
}

float WebRequest::Progress() const {
  // A collected transfer counts as complete even when it failed; ErrorText tells the two apart.
  if (!transfer_) return 1;
  return transfer_->download ? transfer_->download->Progress() : 0;
}

void Describe(TypeBuilder<WebRequest>& type) {
  type.About("Fetches an address in the background while a script polls it: a server's, a file's or the package's.")
      .Constructor<std::string>()
      .Parameters("url")
      .Note(
          "Starts at once: http or https (a GET), jar:file://…!/assets/… in the package, file:// or an absolute path.")
      .ReadOnly("url", &WebRequest::Url)
      .ReadOnly("isDone", &WebRequest::IsDone)
      .Note(
          "Never in the frame that made the request: poll it once a frame. error, responseCode and the reply say nothing until then.")
      .ReadOnly("error",
                [](const WebRequest& self) { return self.ErrorText().empty() ? Value() : Value::Of(self.ErrorText()); })
      .Note(
          "nil after a success, else the failure's text; an HTTP error status is a failure whose text contains \"error\".")
      .ReadOnly("responseCode", &WebRequest::ResponseCode)
      .Note(
          "The server's status; {} after a read from a file or the package, {} when that failed, 0 when no server answered.",
          kStatusOk, kStatusNotFound)
      .ReadOnly("progress", &WebRequest::Progress)
      .Note("From 0 to 1; a read from a file or the package shows 0 until it is done.")
      .ReadOnly("bytes", &WebRequest::Data)
      .Note("The reply; a server's may be as long as the setting limits.downloadInMemory.")
      .ReadOnly("text", [](const WebRequest& self) { return AsText(self.Data()); });
}
OSTRADA_REGISTER_ENGINE(WebRequest);

}  // namespace ostrada

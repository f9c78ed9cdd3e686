#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/error.h"

/// Blocking HTTP requests, from any thread. Only http and https are spoken, also after a redirect, and certificates are
/// verified. A stop token ends a request at once, as a failure.
namespace ostrada::Http {

using Headers = std::map<std::string, std::string>;
using ContinueHandler = std::function<void(int status, const Headers& headers)>;

/// Told the bytes received so far, and the bytes expected (0 when the server does not say).
using ProgressHandler = std::function<void(std::int64_t received, std::int64_t expected)>;

/// Why a request gave no reply. The text for an error status contains "error", which callers look for.
class Failure : public Error {
 public:
  explicit Failure(std::string_view reason) : Error("{}", reason) {}
  explicit Failure(int status) : Error("The remote server returned an error: ({})", status), status_(status) {}

  /// 400 or more, or 0 when the server was not reached or the exchange broke off.
  int Status() const { return status_; }

 private:
  int status_ = 0;
};

/// The bytes that all replies held in memory may take together, so that many at once are bounded as one is. One reply
/// takes at most a quarter of them, so that no one reply, however slowly it comes, can take what the others need. Any
/// thread.
class MemoryBudget {
 public:
  static constexpr std::size_t kShares = 4;

  explicit MemoryBudget(std::size_t total) : total_(total) {}

  std::size_t Total() const { return total_; }
  std::size_t MostForOne() const { return total_ / kShares; }

 private:
  friend class MemoryClaim;

  const std::size_t total_;
  std::atomic<std::size_t> claimed_ = 0;
};

/// One reply's part of a budget, given back when this ends or is moved from. Without a budget it claims nothing.
class MemoryClaim {
 public:
  MemoryClaim() = default;
  explicit MemoryClaim(std::shared_ptr<MemoryBudget> budget) : budget_(std::move(budget)) {}
  MemoryClaim(MemoryClaim&& other) noexcept { *this = std::move(other); }
  MemoryClaim& operator=(MemoryClaim&& other) noexcept;
  ~MemoryClaim() { Release(); }

  /// Makes the claim `held` bytes if it is less, for what will take `most` in the end (what a server says it will send,
  /// or the size of a file). Past one reply's share, or past what the budget has left, it throws the `Failure` of a
  /// reply that is too large, with nothing changed.
  void Hold(std::size_t held, std::size_t most);
  void Release();

 private:
  std::shared_ptr<MemoryBudget> budget_;
  std::size_t bytes_ = 0;
};

/// The cookies of the requests that share it, which may run at the same time. Bounded as browsers bound theirs: at most
/// `kMostPerHost` for a host and `kMostInAll` in all, the oldest set dropped first, and a cookie whose name and value
/// take more than `kLargestCookie` bytes is not kept.
class CookieStore {
 public:
  static constexpr std::size_t kMostPerHost = 50;
  static constexpr std::size_t kMostInAll = 3000;
  static constexpr std::size_t kLargestCookie = 4096;

  CookieStore();
  CookieStore(const CookieStore&) = delete;
  CookieStore& operator=(const CookieStore&) = delete;
  ~CookieStore();

 private:
  friend class Transfer;
  class Kept;

  std::vector<std::string> Lines();
  /// What a transfer that was given `given` holds at its end: what it dropped goes, and what it set, or set anew, is
  /// kept as the newest. In time linear in the three.
  void Merge(const std::vector<std::string>& given, const std::vector<std::string>& now);

  std::mutex mutex_;
  std::unique_ptr<Kept> kept_;  ///< Under `mutex_`.
};

struct Request {
  std::string url;
  std::optional<std::string> body;  ///< With one the method is POST, otherwise GET.
  std::string content_type;
  /// The limit for the whole exchange. Without one, a request fails only after 100 seconds of silence.
  std::optional<std::chrono::milliseconds> timeout;
  /// The most bytes of reply that are taken. A reply that is longer, or says it will be, fails at once. Without one, a
  /// reply may be of any length: give one whenever the reply is held in memory.
  std::optional<std::size_t> reply_limit;
  /// What the reply shares with the others held in memory, `RepliesInMemory()` for all of the game's. A reply that
  /// would take it past its total fails as one past `reply_limit` does. A download to a file takes none of it.
  std::shared_ptr<MemoryBudget> budget;
  std::shared_ptr<CookieStore> cookies;

  // Both are called on the requesting thread. An exception from one ends the request and reaches its caller.
  ContinueHandler on_continue;  ///< For interim "100 Continue" responses.
  ProgressHandler on_progress;  ///< After each piece of the reply.
};

struct Response {
  int status = 0;
  Bytes body;
  /// The body's part of the request's budget: keep it while the body, or a copy that stands for it, is held.
  MemoryClaim claim;

  std::string Text() const { return std::string(AsText(body)); }
};

/// Whether `url` starts with "http://" or "https://", in either case.
bool IsAddress(std::string_view url);

// The settings' limits, in bytes, for a reply that is held in memory. They need a running application.
std::size_t TextReplyLimit();         ///< A reply that is read as text: JSON, a version, an answer.
std::size_t DownloadInMemoryLimit();  ///< A file that is kept in memory: an advert, a picture, a package.
// Their settings, which a refusal by one names.
constexpr std::string_view kTextReplySetting = "limits.textReply";
constexpr std::string_view kDownloadInMemorySetting = "limits.downloadInMemory";
constexpr std::string_view kRepliesInMemorySetting = "limits.repliesInMemory";
/// What all replies held in memory at once share: `limits.repliesInMemory`.
std::shared_ptr<MemoryBudget> RepliesInMemory();

/// Throws `Failure`, also for an error status, and when there is no memory for the reply.
Response Send(const Request& request, std::stop_token stop = {});

/// The same for a request that the caller waits for until the application quits: a quit ends it at once, as a
/// failure. On the main thread, which the wait holds up, the window is heard meanwhile, so that closing it is a quit.
Response SendUntilQuit(const Request& request);

/// The most bytes of a download into a file: `limits.downloadToFile`. Needs a running application.
std::size_t DownloadToFileLimit();

/// Streams the reply into a file, which is written whole or not at all: it exists when this returns, and not yet at the
/// last progress report. A reply longer than `DownloadToFileLimit()` (or `reply_limit`, when that is less) fails, and
/// one that announces more, or more than its disk has room for, fails before a byte is written. The part waits on the
/// disk of the file that it becomes, since a rename does not cross disks: in `PartialDownloads()` when that is on the
/// same disk, else beside the file. A part in the data folder is left behind for good by no run, not even a killed one
/// (see `EmptyPartialDownloads`). Returns the status; throws `Failure`, or the file's error. Needs a running
/// application.
int Download(const Request& request, const std::string& path, std::stop_token stop = {});

/// The folder of the downloads under way, in the data folder.
std::string PartialDownloads();

/// Removes what a run that was killed while it downloaded left: the folder of partial downloads, and the parts in the
/// data folder that wait beside their files on another disk, which that folder names. For the start, before anything
/// downloads. What cannot be removed is warned of, and stays: it takes room, but harms no later start.
void EmptyPartialDownloads();

}  // namespace ostrada::Http

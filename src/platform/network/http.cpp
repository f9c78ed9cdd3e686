#include "platform/http.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <filesystem>
#include <list>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include <curl/curl.h>
#include <sys/stat.h>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/network.h"
#include "platform/settings.h"
#include "platform/singleton.h"
#include "platform/text.h"

namespace ostrada::Http {
namespace {

constexpr long kSilenceSeconds = 100;
constexpr long kMaxRedirects = 50;
constexpr int kPollMilliseconds = 1000;
/// How often a wait that holds up the main thread lets it hear the window.
constexpr std::chrono::milliseconds kListenInterval{100};
constexpr long kContinueStatus = 100;
constexpr long kFirstErrorStatus = 400;
constexpr char kProtocols[] = "http,https";

void StartLibrary() {
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (started != CURLE_OK) throw Failure(curl_easy_strerror(started));
}

/// The fields of a line of a cookie file, which tabs part, by their place.
enum CookieField : std::size_t { kDomain = 0, kPath = 2, kName = 5, kValue = 6, kCookieFields = 7 };
constexpr std::string_view kHttpOnlyMark = "#HttpOnly_";

/// What tells two cookies apart: two of one key are one cookie.
std::string CookieKey(const std::vector<std::string_view>& fields) {
  return fmt::format("{}\t{}\t{}", fields[kDomain], fields[kPath], fields[kName]);
}

/// The application's budget for replies in memory.
struct RepliesHeldInMemory {
  std::shared_ptr<MemoryBudget> budget =
      std::make_shared<MemoryBudget>(Settings::Current().Limit(kRepliesInMemorySetting));
};

}  // namespace

/// One request from start to finish. It runs on a multi handle of its own, because only that can be woken while it
/// waits.
class Transfer {
 public:
  /// Given each piece, the bytes received with it, and the length that the server has announced (0 when it has not).
  using Consumer = std::function<void(ByteView piece, std::size_t received, std::int64_t expected)>;

  /// Hands the reply to `consume` piece by piece, and returns the status. While it waits, `listen` is called every
  /// `kListenInterval`, when there is one.
  static int Run(const Request& request, const Consumer& consume, std::stop_token stop,
                 const std::function<void()>& listen = {}) {
    if (!IsAddress(request.url)) throw Failure("The address is neither http nor https");
    if (!Network::IsReachable()) throw Failure(Network::kUnreachable);
    StartLibrary();
    return Transfer(request, consume, listen).Perform(stop);
  }

 private:
  using Clock = std::chrono::steady_clock;

  Transfer(const Request& request, const Consumer& consume, const std::function<void()>& listen)
      : request_(request), consume_(consume), listen_(listen) {
    if (!easy_ || !multi_) throw std::bad_alloc();
    SetRoute();
    SetLimits();
    SetContent();
    SetCallbacks();
    if (request_.cookies) TakeCookies();
    curl_multi_add_handle(multi_, easy_);
  }

  ~Transfer() {
    curl_multi_remove_handle(multi_, easy_);
    curl_multi_cleanup(multi_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
  }

  void SetRoute() {
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A proxy named in the environment cannot reach this device's loopback.
    if (request_.url.starts_with("http://127.0.0.1:")) curl_easy_setopt(easy_, CURLOPT_PROXY, "");
  }

  void SetLimits() {
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);  // a request that gives up does not wait for its name lookup
    curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, kSilenceSeconds);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    if (request_.timeout) curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout->count()));
  }

  void SetContent() {
    if (!request_.content_type.empty()) AddHeader("Content-Type: " + request_.content_type);
    if (request_.body) {
      AddHeader(request_.on_continue ? "Expect: 100-continue" : "Expect:");
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body->data());
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  }

  void AddHeader(const std::string& line) { headers_ = curl_slist_append(headers_, line.c_str()); }

  void SetCallbacks() {
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Callback<&Transfer::OnBody>);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    if (!request_.on_continue) return;
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Callback<&Transfer::OnHeaderLine>);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  }

  /// An exception must not unwind through the library: it is kept, and the transfer made to fail.
  template <void (Transfer::*kHandler)(std::string_view)>
  static std::size_t Callback(char* data, std::size_t, std::size_t size, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    try {
      (transfer->*kHandler)({data, size});
      return size;
    } catch (const std::exception&) {
      transfer->exception_ = std::current_exception();
      return CURL_WRITEFUNC_ERROR;
    }
  }

  void OnBody(std::string_view piece) {
    curl_off_t expected = 0;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    expected = std::max<curl_off_t>(expected, 0);
    const std::size_t received = received_ + piece.size();
    if (const std::optional<std::size_t> limit = request_.reply_limit;
        limit && (static_cast<std::uint64_t>(expected) > *limit || received > *limit)) {
      throw Failure(fmt::format("The reply is too large: over {} bytes", *limit));
    }
    consume_(AsBytes(piece), received, expected);
    received_ = received;
    if (request_.on_progress) request_.on_progress(static_cast<std::int64_t>(received_), expected);
  }

  void OnHeaderLine(std::string_view line) {
    if (Status() != kContinueStatus) return;
    if (Trim(line).empty()) {
      request_.on_continue(kContinueStatus, std::exchange(interim_headers_, {}));
    } else if (const std::size_t colon = line.find(':'); colon != line.npos) {
      interim_headers_.emplace(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
  }

  int Status() const {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
  }

  // The library's own shared cookie jar is not safe for simultaneous transfers. So each transfer works on a copy, and
  // gives back only what it changed.
  void TakeCookies() {
    cookies_taken_ = request_.cookies->Lines();
    curl_easy_setopt(easy_, CURLOPT_COOKIEFILE, "");
    for (const std::string& cookie : cookies_taken_) curl_easy_setopt(easy_, CURLOPT_COOKIELIST, cookie.c_str());
  }

  void ReturnCookies() {
    curl_slist* list = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_COOKIELIST, &list);
    std::vector<std::string> now;
    for (const curl_slist* item = list; item; item = item->next) now.emplace_back(item->data);
    curl_slist_free_all(list);
    request_.cookies->Merge(cookies_taken_, now);
  }

  CURLcode WaitForEnd(const std::stop_token& stop) {
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_); });
    while (!stop.stop_requested()) {
      int count = 0;
      CURLMcode result = curl_multi_perform(multi_, &count);
      if (const CURLMsg* end = curl_multi_info_read(multi_, &count)) return end->data.result;
      const int patience = listen_ ? static_cast<int>(kListenInterval.count()) : kPollMilliseconds;
      if (result == CURLM_OK) result = curl_multi_poll(multi_, nullptr, 0, patience, nullptr);
      if (result != CURLM_OK) throw Failure(curl_multi_strerror(result));
      Listen();
    }
    throw Failure("The request was cancelled");
  }

  /// Not at every piece of a fast reply, which would wake the poll thousands of times.
  void Listen() {
    if (!listen_ || Clock::now() < next_listen_) return;
    next_listen_ = Clock::now() + kListenInterval;
    listen_();
  }

  int Perform(const std::stop_token& stop) {
    const CURLcode result = WaitForEnd(stop);
    if (request_.cookies) ReturnCookies();
    if (exception_) std::rethrow_exception(exception_);
    if (Status() >= kFirstErrorStatus) throw Failure(Status());
    if (result != CURLE_OK) throw Failure(curl_easy_strerror(result));
    return Status();
  }

  const Request& request_;
  const Consumer& consume_;
  const std::function<void()>& listen_;
  Clock::time_point next_listen_ = Clock::now() + kListenInterval;
  CURL* easy_ = curl_easy_init();
  CURLM* multi_ = curl_multi_init();
  curl_slist* headers_ = nullptr;
  std::vector<std::string> cookies_taken_;
  Headers interim_headers_;
  std::size_t received_ = 0;
  std::exception_ptr exception_;
};

bool IsAddress(std::string_view url) {
  const std::string scheme = ToLower(url.substr(0, url.find("://")));
  return scheme.size() < url.size() && (scheme == "http" || scheme == "https");
}

std::size_t TextReplyLimit() { return Settings::Current().Limit(kTextReplySetting); }

std::size_t DownloadInMemoryLimit() { return Settings::Current().Limit(kDownloadInMemorySetting); }

namespace {

/// Keeps the reply in memory, and claims what it takes of the request's budget as it comes.
Response Receive(const Request& request, std::stop_token stop, const std::function<void()>& listen) {
  // A buffer that grows holds the reply about one and a half times over while it moves. So a reply of announced length
  // gets its room at once, when a limit vouches for that length and it is not past `Memory::kLargestReservation`, and
  // any other is kept in blocks and joined at the end.
  Response response{.claim = MemoryClaim(request.budget)};
  std::vector<Bytes> blocks;
  std::size_t held = 0;
  const auto append = [&](ByteView piece, std::size_t received, std::int64_t expected) {
    held = received;
    // What has come is what is held, not what the server says will come: one that claims much and sends little would
    // leave the other replies no room for as long as it keeps its connection.
    response.claim.Hold(received, std::max<std::size_t>(expected, received));
    if (expected > 0 && request.reply_limit && static_cast<std::size_t>(expected) <= Memory::kLargestReservation) {
      if (response.body.empty()) response.body.reserve(static_cast<std::size_t>(expected));
      response.body.insert(response.body.end(), piece.begin(), piece.end());
      return;
    }
    // The first block grows, as most replies are small; a reply that outgrows it gets whole blocks of
    // `Memory::kLargestReservation`, so that what a server claims is never reserved whole, whatever a limit allows.
    // From `Memory::kLargeBlock` the allocator maps each block of its own, and gives it back when it is freed.
    if (blocks.empty()) blocks.emplace_back();
    if (const Bytes& last = blocks.back();
        last.size() + piece.size() > std::max(last.capacity(), Memory::kLargeBlock)) {
      blocks.emplace_back().reserve(Memory::kLargestReservation);
    }
    blocks.back().insert(blocks.back().end(), piece.begin(), piece.end());
  };
  try {
    response.status = Transfer::Run(request, append, stop, listen);
    if (blocks.empty()) return response;

    response.body.reserve(held);
    for (Bytes& block : blocks) {
      response.body.insert(response.body.end(), block.begin(), block.end());
      Bytes().swap(block);  // so that the reply is held about once while it is joined
    }
    return response;
  } catch (const std::bad_alloc&) {
    throw Failure("There is not enough memory for the reply");
  }
}

}  // namespace

MemoryClaim& MemoryClaim::operator=(MemoryClaim&& other) noexcept {
  if (this == &other) return *this;
  Release();
  budget_ = std::move(other.budget_);
  bytes_ = std::exchange(other.bytes_, 0);
  return *this;
}

void MemoryClaim::Hold(std::size_t held, std::size_t most) {
  if (!budget_) return;
  // One past its share fails at once, before it has taken anything from the others.
  if (most > budget_->MostForOne()) {
    throw Failure(fmt::format("The reply is too large: one reply held in memory may take at most {} bytes ({})",
                              budget_->MostForOne(), kRepliesInMemorySetting));
  }
  if (held <= bytes_) return;
  const std::size_t more = held - bytes_;
  std::size_t claimed = budget_->claimed_.load();
  do {
    if (more > budget_->total_ - claimed) {
      throw Failure(fmt::format("The reply is too large: the replies held in memory would take over {} bytes ({})",
                                budget_->total_, kRepliesInMemorySetting));
    }
  } while (!budget_->claimed_.compare_exchange_weak(claimed, claimed + more));
  bytes_ = held;
}

void MemoryClaim::Release() {
  if (budget_) budget_->claimed_ -= std::exchange(bytes_, 0);
}

/// The cookies, oldest first, and where each is found by its key and among those of its host.
class CookieStore::Kept {
 public:
  struct Cookie {
    std::string key;  ///< Domain, path and name: two with one key are one cookie.
    std::string host;
    std::string line;  ///< A line of a cookie file.
  };
  using Order = std::list<Cookie>;

  const Order& OldestFirst() const { return oldest_first_; }

  /// Drops the cookie of that line's key if it is that line.
  void DropIfSame(const std::string& key, const std::string& line) {
    const auto stored = by_key_.find(key);
    if (stored != by_key_.end() && stored->second->line == line) Drop(stored->second);
  }

  void Set(Cookie cookie) {
    if (const auto stored = by_key_.find(cookie.key); stored != by_key_.end()) Drop(stored->second);
    std::deque<Order::iterator>& of_host = by_host_[cookie.host];
    if (of_host.size() == kMostPerHost) Drop(of_host.front());
    if (oldest_first_.size() == kMostInAll) Drop(oldest_first_.begin());
    const Order::iterator added = oldest_first_.insert(oldest_first_.end(), std::move(cookie));
    by_key_.emplace(added->key, added);
    by_host_[added->host].push_back(added);
  }

 private:
  void Drop(Order::iterator cookie) {
    by_key_.erase(cookie->key);
    const auto of_host = by_host_.find(cookie->host);
    std::erase(of_host->second, cookie);  // at most `kMostPerHost`
    if (of_host->second.empty()) by_host_.erase(of_host);
    oldest_first_.erase(cookie);
  }

  Order oldest_first_;
  std::unordered_map<std::string, Order::iterator> by_key_;
  std::unordered_map<std::string, std::deque<Order::iterator>> by_host_;  ///< Each oldest first.
};

CookieStore::CookieStore() : kept_(std::make_unique<Kept>()) {}
CookieStore::~CookieStore() = default;

std::vector<std::string> CookieStore::Lines() {
  const std::scoped_lock lock(mutex_);
  std::vector<std::string> lines;
  lines.reserve(kept_->OldestFirst().size());
  for (const Kept::Cookie& cookie : kept_->OldestFirst()) lines.push_back(cookie.line);
  return lines;
}

void CookieStore::Merge(const std::vector<std::string>& given, const std::vector<std::string>& now) {
  const std::unordered_set<std::string_view> was_given(given.begin(), given.end());
  const std::unordered_set<std::string_view> is_held(now.begin(), now.end());
  const std::scoped_lock lock(mutex_);
  for (const std::string& line : given) {
    if (is_held.contains(line)) continue;
    // Dropped by this transfer, as expired or deleted; unless another has set it anew meanwhile.
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() == kCookieFields) kept_->DropIfSame(CookieKey(fields), line);
  }
  for (const std::string& line : now) {
    if (was_given.contains(line)) continue;
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != kCookieFields || fields[kName].size() + fields[kValue].size() > kLargestCookie) continue;
    std::string_view host = fields[kDomain];
    if (host.starts_with(kHttpOnlyMark)) host.remove_prefix(kHttpOnlyMark.size());
    if (host.starts_with('.')) host.remove_prefix(1);
    kept_->Set({.key = CookieKey(fields), .host = std::string(host), .line = line});
  }
}

std::shared_ptr<MemoryBudget> RepliesInMemory() { return Singleton<RepliesHeldInMemory>().budget; }

Response Send(const Request& request, std::stop_token stop) { return Receive(request, std::move(stop), {}); }

Response SendUntilQuit(const Request& request) {
  const std::function<void()> listen = Application::IsMainThread() ? Application::ListenWhileWaiting : nullptr;
  return Receive(request, Application::QuitToken(), listen);
}

std::size_t DownloadToFileLimit() { return Settings::Current().Limit("limits.downloadToFile"); }

std::string PartialDownloads() { return Application::PersistentDataPath() + "/downloading"; }

namespace {

namespace fs = std::filesystem;

bool InDataFolder(const fs::path& path) { return path.string().starts_with(Application::PersistentDataPath() + "/"); }

/// The disk of the place, or of its nearest folder that is there; none when nothing of it is.
std::optional<dev_t> DiskOf(fs::path path) {
  for (struct stat status; !path.empty(); path = path.parent_path()) {
    if (stat(path.c_str(), &status) == 0) return status.st_dev;
    if (path == path.parent_path()) break;
  }
  return std::nullopt;
}

/// A link in the folder of partial downloads to a part of the data folder that waits beside its file on another disk,
/// while it waits: so that the next start finds the part that a killed run left there.
class PartElsewhere {
 public:
  explicit PartElsewhere(const std::string& part)
      : link_(fs::path(PartialDownloads()) / fmt::format("{:016x}", std::hash<std::string>()(part))) {
    Files::CreateFolder(PartialDownloads());
    Files::Link(part, link_);  // in place of a killed run's, had it the same part
  }
  PartElsewhere(const PartElsewhere&) = delete;
  PartElsewhere& operator=(const PartElsewhere&) = delete;
  ~PartElsewhere() {
    std::error_code ignored;  // the next start removes it
    fs::remove(link_, ignored);
  }

 private:
  fs::path link_;
};

}  // namespace

void EmptyPartialDownloads() {
  const auto delete_or_warn = [](const std::string& path) {
    try {
      Files::Delete(path);
    } catch (const Error& error) {
      Log::Warning("what a killed download left stays: {}", Log::Outside(error.what()));
    }
  };
  const std::string folder = PartialDownloads();
  std::error_code unknown;
  // Stepped with an error code, since a folder that changes or cannot be read must not end the start.
  for (fs::directory_iterator entry(folder, unknown), end; !unknown && entry != end; entry.increment(unknown)) {
    // Only what a download put there: a part of the data folder, by its name.
    std::error_code unreadable;  // then it is no link of ours
    const fs::path part = entry->is_symlink(unreadable) ? fs::read_symlink(entry->path(), unreadable) : fs::path();
    if (!InDataFolder(part) || part != part.lexically_normal() ||
        part.filename().string().find(Files::Writer::kTemporaryMark) == std::string::npos)
      continue;
    delete_or_warn(part);
  }
  delete_or_warn(folder);
}

int Download(const Request& request, const std::string& path, std::stop_token stop) {
  Request bounded = request;
  bounded.reply_limit = std::min(request.reply_limit.value_or(SIZE_MAX), DownloadToFileLimit());
  bounded.budget = nullptr;
  // The part waits among the partial downloads, which each start empties, when they are on its file's disk; else
  // beside its file, since a rename does not cross disks.
  const fs::path target = fs::absolute(path).lexically_normal();
  const bool in_data_folder = InDataFolder(target);
  const bool on_one_disk = in_data_folder && DiskOf(target.parent_path()) == DiskOf(PartialDownloads());
  Files::Writer file(path, on_one_disk ? PartialDownloads() : std::string());
  std::optional<PartElsewhere> elsewhere;
  if (in_data_folder && !on_one_disk) elsewhere.emplace(fs::absolute(file.TemporaryPath()).lexically_normal());
  bool first = true;
  const auto append = [&](ByteView piece, std::size_t, std::int64_t expected) {
    if (std::exchange(first, false) && static_cast<std::uint64_t>(expected) > file.RoomLeft()) {
      throw Failure(fmt::format("There is no room for the download: it would take {} bytes, and its disk has {} left",
                                expected, file.RoomLeft()));
    }
    file.Append(piece);
  };
  const int status = Transfer::Run(bounded, append, stop);
  file.Commit();
  return status;
}

}  // namespace ostrada::Http

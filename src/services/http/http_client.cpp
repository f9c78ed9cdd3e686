/*
 * Sends JSON requests either on a worker or while the caller waits. A background request travels
 * as one HttpData: Queue sends it, calls onCompelte on the worker, and puts it in the shared queue
 * when it has a script function. NetQueueMessage takes it out on the main thread and calls that
 * function. Waiting calls use neither the queue nor the callbacks for results, and return the text
 * directly. Failures of the HTTP layer become result text on both ways.
 */
#include "services/http/http_client.h"

#include <deque>
#include <mutex>

#include "platform/describe.h"
#include "platform/main_thread.h"
#include "platform/singleton.h"
#include "platform/thread_pool.h"

namespace ostrada {
namespace {

using HttpData = HttpClient::HttpData;

/// A result, and its part of what replies held in memory may take. It keeps that part until a script has been given it.
struct Result {
  std::string text;
  // Stays empty for a failure, whose text is not counted.
  Http::MemoryClaim claim;
};

// A finished request on its way to the main thread, with the result in its message and func still
// set.
struct Delivery {
  HttpData request;
  Http::MemoryClaim claim;
};

constexpr std::chrono::milliseconds kPostTimeout{20'000};
// JsonRequest sets this one, and PostRequest replaces it with the shorter limit.
constexpr std::chrono::milliseconds kDefaultTimeout{100'000};

/// What the workers and the main thread share.
class SharedState {
 public:
  // Hands out a share of the store, so a request under way keeps its cookies alive even when they
  // are reset meanwhile.
  std::shared_ptr<Http::CookieStore> Cookies() {
    const std::scoped_lock lock(mutex_);
    return cookie;
  }

  void ResetCookies() {
    const std::scoped_lock lock(mutex_);
    // Puts a new store in place instead of emptying the old one. Requests already made go on with
    // the old store, and cookies from their late replies do not reach the new one.
    cookie = std::make_shared<Http::CookieStore>();
  }

  void Add(Delivery delivery) {
    const std::scoped_lock lock(mutex_);
    m_message_queue.push_back(std::move(delivery));
  }

  // Moves the entry out under the lock and returns it, so the script function later runs without
  // the lock and may queue further requests.
  std::optional<Delivery> TakeOldest() {
    const std::scoped_lock lock(mutex_);
    if (m_message_queue.empty()) return std::nullopt;
    Delivery oldest = std::move(m_message_queue.front());
    m_message_queue.pop_front();
    return oldest;
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<Http::CookieStore> cookie = std::make_shared<Http::CookieStore>();
  std::deque<Delivery> m_message_queue;
};

/// `send` gives the response.
template <class Sending>
Result ReplyOrFailure(const Sending& send) {
  try {
    Http::Response response = send();
    // The text is read before the claim is moved out, as braces evaluate from left to right.
    return {response.Text(), std::move(response.claim)};
  } catch (const Http::Failure& failure) {
    // Only Http::Failure is turned into text; other exceptions pass through to the caller.
    return {failure.what(), {}};
  }
}

Http::Request PostRequest(std::string url, std::string data, Http::ContinueHandler error) {
  Http::Request request = HttpClient::JsonRequest(std::move(url), std::move(data));
  request.timeout = kPostTimeout;
  // Fetched when the request is made. For a background POST that is on the worker, so a
  // ResetCookie before that moment still takes effect for it.
  request.cookies = Singleton<SharedState>().Cookies();
  request.on_continue = std::move(error);
  return request;
}

// The missing body sets this apart from a POST. It also gets no shared cookies and keeps the
// default limit of 100 s.
Http::Request GetRequest(std::string url) { return HttpClient::JsonRequest(std::move(url), std::nullopt); }

/// For a caller that waits for the result.
std::string Await(const Http::Request& request) {
  // Only the text leaves this function, so the claim on reply memory ends here.
  return ReplyOrFailure([&] { return Http::SendUntilQuit(request); }).text;
}

/// Sends on a worker the request that `make` makes.
void Queue(HttpData request, Http::Request (*make)(const HttpData&)) {
  // The lambda owns the request and is mutable because it takes the callback out and later moves
  // the request on.
  Application::Workers().Queue([request = std::move(request), make](std::stop_token stop) mutable {
    Result result = ReplyOrFailure([&] { return Http::Send(make(request), stop); });
    // An empty result reaches neither callback, and once a stop is requested a finished result is
    // dropped too.
    if (result.text.empty() || stop.stop_requested()) return;
    // Runs right here on the worker. Taking the callback out also keeps it from travelling on with
    // the delivery.
    if (const HttpClient::Completion onCompelte = std::exchange(request.onCompelte, nullptr)) onCompelte(result.text);
    // Without a function nobody would use the delivery, so it is not queued and the claim ends
    // with this call.
    if (!request.func) return;
    // Moved only now, because onCompelte above still needed the text.
    request.message = std::move(result.text);
    Singleton<SharedState>().Add({std::move(request), std::move(result.claim)});
  });
}

/// Callbacks that a script gave must not run on a worker.
HttpData FromScript(HttpData request) {
  // An absent callback stays absent, since Queue tests for it. func needs no wrapping, as
  // NetQueueMessage calls it on the main thread.
  if (request.onCompelte) request.onCompelte = OnMainThread(request.onCompelte);
  if (request.onError) request.onError = OnMainThread(request.onError);
  return request;
}

}  // namespace

// The returned string is always empty; the result only comes through func.
std::string HttpClient::PostWebRequest(std::string url, std::string data, ScriptFunction func) {
  RunThread({.url = std::move(url), .data = std::move(data), .func = std::move(func)});
  return {};
}

std::string HttpClient::PostWebRequest(std::string url, std::string data, Completion onCompelte,
                                       Http::ContinueHandler error) {
  // The nullptr stands in the place of func, so this result skips the delivery queue and goes to
  // onCompelte alone. These callbacks are passed on unwrapped, so onCompelte runs on a worker and
  // must be fit for that.
  RunThread({std::move(url), std::move(data), nullptr, std::move(onCompelte), std::move(error)});
  return {};
}

std::string HttpClient::GetWebRequest(std::string url, ScriptFunction func) {
  RunGetThread({.url = std::move(url), .func = std::move(func)});
  return {};
}

void HttpClient::RunThread(HttpData httpData) {
  Queue(std::move(httpData),
        [](const HttpData& request) { return PostRequest(request.url, request.data, request.onError); });
}

void HttpClient::RunGetThread(HttpData httpData) {
  // A GET uses only the url for sending; data and onError are ignored, while func and onCompelte
  // work as for a POST.
  Queue(std::move(httpData), [](const HttpData& request) { return GetRequest(request.url); });
}

std::string HttpClient::PostWebRequestEx(std::string url, std::string data, Http::ContinueHandler error) {
  // Holds the calling thread until there is a result, and uses the same cookies and the 20 s limit
  // of the background POSTs.
  return Await(PostRequest(std::move(url), std::move(data), std::move(error)));
}

std::string HttpClient::PostWebRequestNCookie(std::string url, std::string data) {
  // Built straight from JsonRequest, which is why it has no cookies and waits up to 100 s.
  return Await(JsonRequest(std::move(url), std::move(data)));
}

std::string HttpClient::GetWebRequestEx(std::string url) { return Await(GetRequest(std::move(url))); }

void HttpClient::ResetCookie() { Singleton<SharedState>().ResetCookies(); }

// The common start of the requests made here, so they share one limit for the size of a reply and
// one budget for replies in memory.
Http::Request HttpClient::JsonRequest(std::string url, std::optional<std::string> body) {
  return {.url = std::move(url),
          .body = std::move(body),
          .content_type = "application/json",
          .timeout = kDefaultTimeout,
          .reply_limit = Http::TextReplyLimit(),
          .budget = Http::RepliesInMemory()};
}

void NetQueueMessage::Update() {
  // Takes at most one entry per call, so with three results waiting the last is handed over in the
  // third update.
  std::optional<Delivery> delivery = Singleton<SharedState>().TakeOldest();
  if (!delivery || !delivery->request.func) return;
  // The delivery stays in scope until func has returned, and with it the claim on the reply's
  // memory.
  const ScriptFunction func = std::exchange(delivery->request.func, nullptr);
  func(delivery->request.message);
}

void Describe(TypeBuilder<HttpData>& type) {
  type.About("One request for RunThread or RunGetThread: where it goes, what it sends, and who hears its result.")
      .Constructor()
      .Property("url", &HttpData::url)
      .Property("data", &HttpData::data)
      .Note("The JSON body of a POST.")
      .Property("func", &HttpData::func)
      .Note("Called with the result text in a later frame, one result a frame, while a scene has a NetQueueMessage.")
      .Property("onCompelte", &HttpData::onCompelte)
      .Parameters("result")
      .Note("Called with the result text, on the main thread.")
      .Property("onError", &HttpData::onError)
      .Parameters("statusCode", "headers")
      .Note("Hears the interim \"100 Continue\" answers of a POST, not its failure, which comes as the result text.")
      .Property("message", &HttpData::message);
}
OSTRADA_REGISTER_AS("HttpClient.HttpData", HttpData);

void Describe(TypeBuilder<HttpClient>& type) {
  using Text = std::string;
  // The waiting times in the notes are worked out from the constants: 20'000 ms divided by 1 s
  // gives the plain number 20, and 100'000 ms gives 100.
  type.About(
          "JSON over HTTP: requests in the background whose result text comes back in a later frame, and waiting ones.")
      .Constructor()
      .StaticMethod("PostWebRequest", Pick<Text, Text, ScriptFunction>(&HttpClient::PostWebRequest))
      .Parameters("url", "data", "func(result)")
      .Note(
          "Returns \"\" at once; func gets the reply, or the failure's text, in a later frame while a scene has a NetQueueMessage. An empty reply calls nothing.")
      .StaticMethod("PostWebRequest",
                    [](Text url, Text data, HttpClient::Completion onCompelte, Http::ContinueHandler error) {
                      // Scripts go through FromScript here and do not reach the C++ overload,
                      // whose callbacks would run on a worker.
                      HttpClient::RunThread(FromScript({url, data, nullptr, onCompelte, error}));
                      return Text();
                    })
      .Parameters("url", "data", "onCompelte(result)", "error(statusCode, headers)")
      .Note(
          "Returns \"\" at once; onCompelte gets the reply, or the failure's text, on the main thread. error hears only \"100 Continue\" answers.")
      .StaticMethod("GetWebRequest", &HttpClient::GetWebRequest)
      .Parameters("url", "func(result)")
      .Note("A GET, otherwise as PostWebRequest(url, data, func).")
      .StaticMethod("RunThread", [](const HttpData& request) { HttpClient::RunThread(FromScript(request)); })
      .Parameters("httpData")
      .Note("POSTs httpData.data to httpData.url in the background; the result goes to onCompelte and to func.")
      .StaticMethod("RunGetThread", [](const HttpData& request) { HttpClient::RunGetThread(FromScript(request)); })
      .Parameters("httpData")
      .Note("As RunThread, with a GET.")
      .StaticMethod("PostWebRequestEx", &HttpClient::PostWebRequestEx, Defaults(nullptr))
      .Parameters("url", "data", "error(statusCode, headers)")
      .Note(
          "Waits for the reply, up to {} s or until the game quits, holding up the frame, and returns it, or the failure's text; it shares the cookies of the POSTs.",
          kPostTimeout / std::chrono::seconds(1))
      .StaticMethod("PostWebRequestNCookie", &HttpClient::PostWebRequestNCookie)
      .Parameters("url", "data")
      .Note("As PostWebRequestEx without cookies, and giving up only after {} s.",
            kDefaultTimeout / std::chrono::seconds(1))
      .StaticMethod("GetWebRequestEx", &HttpClient::GetWebRequestEx)
      .Parameters("url")
      .Note(
          "A GET that waits for the reply, up to {} s or until the game quits, holding up the frame; returns it, or the failure's text.",
          kDefaultTimeout / std::chrono::seconds(1))
      .Method("ResetCookie", &HttpClient::ResetCookie)
      .Note("Empties the cookies that all POSTs share: HttpClient.New():ResetCookie().");
}
OSTRADA_REGISTER(HttpClient);

void Describe(TypeBuilder<NetQueueMessage>& type) {
  // The component has no state of its own: results live in the shared queue, so they outlast the
  // scene that held it.
  type.About("Hands one finished HTTP request a frame to its script function; while no scene holds one, results wait.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(NetQueueMessage);

}  // namespace ostrada

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <stop_token>
#include <thread>

#include <CLI/CLI.hpp>
#include <semaphore.h>

#include "desktop/desktop.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/thread_pool.h"

namespace ostrada {
namespace {

enum ExitStatus { kCleanQuit = 0, kFailed = 1, kBadInput = 2 };

struct Command {
  LaunchOptions launch;
  std::string screenshot;
};

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

/// Some senders signal twice at once, the program and then its group: a signal this soon after the first is the same.
constexpr std::int64_t kSameSignalWithin = kNanosecondsPerSecond;

/// When the first SIGINT or SIGTERM came, on the monotonic clock in nanoseconds; 0 before: only for telling a second
/// signal from the first. The handler may run on any thread.
std::atomic<std::int64_t> first_interruption = 0;
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

/// Posted by the first signal. A handler may post a semaphore, but not stop a request that is under way: a thread of
/// the program's own does that.
sem_t interruption_posted;

/// Passes the first signal on to the run as its quit, so that a quit ends even a blocking request.
class InterruptionRelay {
 public:
  explicit InterruptionRelay(std::stop_source quit)
      : quit_(std::move(quit)), thread_(StartThread("passing a signal on", [this] { Relay(); })) {}
  InterruptionRelay(const InterruptionRelay&) = delete;
  InterruptionRelay& operator=(const InterruptionRelay&) = delete;

  ~InterruptionRelay() {
    ending_ = true;
    sem_post(&interruption_posted);
    thread_.join();
  }

 private:
  void Relay() {
    while (sem_wait(&interruption_posted) != 0) {
    }
    if (!ending_) quit_.request_stop();
  }

  std::stop_source quit_;
  std::atomic<bool> ending_ = false;
  std::thread thread_;
};

/// The first signal has the game quit after its frame, as the player's quit does, and ends what waits for the outside
/// meanwhile. A second one, once a moment has passed, ends the process at once: a script that never returns leaves the
/// frame no end.
void OnInterruption(int signal) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t moment = std::max<std::int64_t>(1, now.tv_sec * kNanosecondsPerSecond + now.tv_nsec);
  std::int64_t first = 0;
  if (first_interruption.compare_exchange_strong(first, moment)) {
    sem_post(&interruption_posted);
    return;
  }
  if (moment - first < kSameSignalWithin) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);  // delivered when this handler returns
}

/// Before anything else, so that from here on no signal meets the default action, which ends the process at once. The
/// window's library, finding them handled, leaves them be.
void InstallSignalHandlers() {
  sem_init(&interruption_posted, 0, 0);
  std::signal(SIGPIPE, SIG_IGN);
  struct sigaction action = {};
  action.sa_handler = OnInterruption;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string DefaultDataFolder() {
  const std::string data_home = Environment("XDG_DATA_HOME");
  return (data_home.empty() ? Environment("HOME") + "/.local/share" : data_home) + "/ostrada";
}

SystemLanguage LocaleLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string locale = Environment(variable);
    for (const char* traditional : {"zh_TW", "zh_HK", "zh_MO"}) {
      if (locale.starts_with(traditional)) return SystemLanguage::ChineseTraditional;
    }
    if (!locale.empty()) return locale.starts_with("zh") ? SystemLanguage::Chinese : SystemLanguage::English;
  }
  return SystemLanguage::English;
}

template <class Choice>
void AddChoice(CLI::App& parser, const std::string& name, Choice& target, std::map<std::string, Choice> choices,
               const std::string& help) {
  parser
      .add_option_function<std::string>(
          name, [&target, choices](const std::string& word) { target = choices.at(word); }, help)
      ->check(CLI::IsMember(choices));
}

void AddOptions(CLI::App& parser, Command& command) {
  LaunchOptions& launch = command.launch;
  launch = {.package_folder = Files::ProgramFolder() + "/sample",
            .data_folder = DefaultDataFolder(),
            .language = LocaleLanguage()};
  parser.add_option("--package", launch.package_folder, "The package; the sample by default")->type_name("DIR");
  parser.add_option("--data", launch.data_folder, "The persistent data folder")
      ->type_name("DIR")
      ->capture_default_str();
  parser.add_option("--settings", launch.settings_file, "Overrides of the default settings")->type_name("FILE");
  AddChoice(parser, "--platform", launch.platform,
            {{"android", RuntimePlatform::Android},
             {"iphone", RuntimePlatform::IPhone},
             {"desktop", RuntimePlatform::Desktop}},
            "What the game is told it runs on; android by default");
  AddChoice(parser, "--language", launch.language, {{"zh", SystemLanguage::Chinese}, {"en", SystemLanguage::English}},
            "The device's language; the locale's by default");
  parser.add_flag("--offline", launch.offline, "No network is reachable");
  parser.add_flag("--headless", launch.headless,
                  "No window or sound device; frames of exactly 1/60 s, as fast as they go");
  parser.add_flag_callback(
      "--no-draw", [&launch] { launch.headless = true, launch.draw = false; }, "Headless, and nothing is drawn");
  parser.add_option("--frames", launch.frame_limit, "Quit after N frames")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  parser.add_option("--screenshot", command.screenshot, "Write the last frame as PNG")
      ->type_name("FILE")
      ->excludes("--no-draw");
}

/// Returns whether the game has started.
bool Play(Desktop& desktop) {
  if (Application::IsQuitting()) return true;  // before the launch, nothing has begun that a quit must end
  if (!Guard([&] { desktop.Launch(); })) {
    Log::Error("start-up failed before the first frame, so the run ends");
    return false;
  }
  // One frame even after a start that has failed at once, which quits a headless run, so that a screenshot shows the
  // tip.
  // A quit during the launch, which may wait long for the version server, came before that frame.
  const bool quit_before_the_frame = Application::IsQuitting() && !Application::HasFailedToStart();
  if (Application::Options().frame_limit == 0) {
    Application::Quit();  // a run of no frames ends with its launch
  } else if (!quit_before_the_frame) {
    desktop.RunFrame();
  }
  while (!Application::IsQuitting()) desktop.RunFrame();
  if (Application::HasFailedToStart() && Application::Options().headless) {
    Log::Error("start-up failed, and a headless run has no one to answer on screen, so it ends");
  }
  return !Application::HasFailedToStart();
}

int Main(int argc, char** argv) {
  InstallSignalHandlers();
  CLI::App parser("Runs a game package.", "ostrada");
  Command command;
  AddOptions(parser, command);
  std::optional<InterruptionRelay> relay;
  std::optional<Desktop> desktop;
  try {
    parser.parse(argc, argv);
    relay.emplace(command.launch.quit);
    desktop.emplace(command.launch);
  } catch (const CLI::Success& help) {
    return parser.exit(help);
  } catch (const Refused& refusal) {  // no fault of what was given: a start that fails
    Log::Error("{}", refusal.what());
    return kFailed;
  } catch (const std::bad_alloc& refusal) {
    Log::Error("the start cannot go on: {}", Log::Reason(refusal));
    return kFailed;
  } catch (const std::exception& error) {
    Log::Error("{}", Log::Outside(error.what()));  // it quotes what was given, which stays on the one line
    return kBadInput;
  }

  const bool started = Play(*desktop);
  if (!command.screenshot.empty()) Guard([&] { Files::Write(command.screenshot, Screen::Capture().EncodePng()); });
  desktop.reset();
  return started && Log::UncaughtCount() == 0 ? kCleanQuit : kFailed;
}

}  // namespace
}  // namespace ostrada

int main(int argc, char** argv) { return ostrada::Main(argc, argv); }

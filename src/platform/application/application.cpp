/*
 * Starts the engine, runs its frames and takes it down again. One State holds the options, the
 * clock, the phase events, the posted work, the workers and the world; the static members reach it
 * through a pointer that is set only while an application exists, and raise an error otherwise.
 * The constructor checks folders and settings before it sets that pointer, and the destructor
 * clears it last, since the steps between depend on it. Within a frame the order of calls is
 * fixed, and other systems join it by subscribing to a phase.
 */
#include "platform/application.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include "platform/describe.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/network.h"
#include "platform/render/pipeline/render_system.h"
#include "platform/scene/world.h"
#include "platform/settings.h"
#include "platform/singleton.h"
#include "platform/thread_pool.h"
#include "platform/time.h"
#include "platform/window/display.h"

namespace ostrada {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultFrameRate = 60;

/// A manifest holds a version code and little else: a longer one is no manifest.
constexpr std::size_t kLargestManifest = 1024 * 1024;
// Tied to the default rate: changing that constant also changes the step of headless runs, and so
// their results.
constexpr double kHeadlessFrame = 1.0 / kDefaultFrameRate;
// Counts on Draw being the last phase: its value 4 gives 5 events. A phase added after it would
// index past the array.
constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::Draw) + 1;

/// How each living singleton is ended, oldest first.
std::vector<void (*)()> singleton_endings;

// Ends the newest singleton first, so that one is gone before those made ahead of it. The list is
// read afresh each time round, which also catches singletons that are made while another ends.
void EndSingletons() {
  while (true) {
    std::unique_lock lock(detail::SingletonMutex());
    if (singleton_endings.empty()) return;
    const auto end = singleton_endings.back();
    singleton_endings.pop_back();
    lock.unlock();  // ending one may wait for a thread that asks for another
    end();
  }
}

std::string Absolute(const std::string& folder) {
  const std::filesystem::path path = std::filesystem::absolute(folder).lexically_normal();
  // A closing slash leaves the path without a file name, and its parent is then the same folder
  // without the slash: "/a/b/" becomes "/a/b".
  return path.has_filename() ? path : path.parent_path();
}

int ReadVersionCode(const std::string& package_folder) {
  const std::string path = package_folder + "/manifest.json";
  // Asked before reading, so that a wrong folder gets a message about the folder rather than about
  // a file.
  if (!Files::IsFile(path)) throw Error("{} is not a package: it has no manifest.json", package_folder);
  return Application::VersionCodeOf(AsText(Files::Read(path, kLargestManifest)), path);
}

}  // namespace

int Application::VersionCodeOf(std::string_view manifest, std::string_view source) {
  const Json json = ParseJson(manifest, source);
  // The code is sent to the version server and compared with the one in version.bin, so it must not wrap.
  const std::optional<int> code = json.contains("versionCode") ? IntOf(json["versionCode"]) : std::nullopt;
  // A missing key, a value that is no whole number and one too large for an int all end here.
  if (!code) throw Error("{} needs a whole number \"versionCode\" that 32 bits hold", source);
  return *code;
}

std::recursive_mutex& detail::SingletonMutex() {
  // Made at the first call, so it is ready however early a singleton is asked for. Being
  // recursive, it can be taken again by the thread that holds it.
  static std::recursive_mutex mutex;
  return mutex;
}

// The order of these calls decides the order of ending. No lock is taken here, while EndSingletons
// changes the same list under SingletonMutex, so the caller needs to hold that.
void detail::EndWithApplication(void (*end)()) { singleton_endings.push_back(end); }

void detail::ThrowNotProvided(const std::type_info& service) {
  // The demangled name is allocated with malloc, so it is released with free and not with delete.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(service.name(), nullptr, nullptr, nullptr),
                                                    std::free);
  throw Error("this host does not provide {}", name.get());
}

// An aggregate filled by position: the constructor passes the options and the version code, which
// must stay the first two members. The world is declared last and so is destroyed first, while the
// other members still exist.
struct Application::State {
  /// Sleeps until the next frame is due, and returns the real length of the last one in seconds.
  double AwaitFrame() {
    if (options.headless) return kHeadlessFrame;
    // The wait counts from the start of the last frame, so its work is included: at 60 frames a
    // second, 10 ms of work leave about 6.7 ms to sleep, and a longer frame does not wait. A rate
    // of 0 or less skips both the sleep and the division.
    if (target_frame_rate > 0)
      std::this_thread::sleep_until(frame_start + Clock::duration(std::chrono::seconds(1)) / target_frame_rate);
    // Read after the sleep, so the length covers work, wait and any oversleeping.
    const Clock::time_point previous = std::exchange(frame_start, Clock::now());
    return std::chrono::duration<double>(frame_start - previous).count();
  }

  void RunPosted() {
    std::vector<std::function<void()>> due;
    {
      const std::scoped_lock lock(posted_mutex);
      // Swapping the list out keeps the lock short. Work can then call Post itself without locking
      // the mutex twice, and what it posts waits for the next frame instead of prolonging this
      // one.
      due.swap(posted);
    }
    for (const auto& work : due) Guard(work);
  }

  LaunchOptions options;
  int version_code = 0;
  int target_frame_rate = kDefaultFrameRate;
  bool focused = true, failed = false;
  const std::thread::id main_thread = std::this_thread::get_id();
  Clock::time_point frame_start = Clock::now();
  std::array<Event<>, kPhaseCount> phases;
  std::mutex posted_mutex;
  std::vector<std::function<void()>> posted;
  ThreadPool workers{"requests to servers"};
  World world;
};

Application::State* Application::current_ = nullptr;

// Everything that can refuse the options comes before the pointer is set, so a bad package or
// settings file leaves no application behind and another can be made.
Application::Application(LaunchOptions options) {
  if (current_) throw Error("an application is running already");
  options.package_folder = Absolute(options.package_folder);
  options.data_folder = Absolute(options.data_folder);
  const int version_code = ReadVersionCode(options.package_folder);
  auto settings = std::make_shared<Settings>(options.settings_file);
  Files::CreateFolder(options.data_folder);

  Time::clock_ = {};
  Network::SetReachable(!options.offline);
  state_ = std::make_unique<State>(std::move(options), version_code);
  // From here on the static members work, so that the systems made below can subscribe to the
  // frame's phases.
  current_ = state_.get();
  try {
    Provide<Settings>(std::move(settings));
    // Before all other systems, so that these are first in their frame phases and last to end.
    Singleton<Display>();
    Singleton<RenderSystem>();
  } catch (const std::exception&) {
    // A constructor that throws gets no destructor call, so the singletons made so far are ended
    // and the pointer is cleared here.
    EndSingletons();
    current_ = nullptr;
    throw;
  }
}

Application::~Application() {
  // First, so that waits on the quit token give up before the workers are stopped, and behaviours
  // see IsQuitting as true in their last calls.
  Quit();
  state_->world.Broadcast([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
  // Scene objects go while the workers and singletons they may use still exist.
  state_->world.DestroyEverything();
  state_->workers.Stop();
  EndSingletons();
  // Dropped without being run. Destroying the posted functions also destroys whatever they
  // captured.
  state_->posted.clear();
  state_->world.DestroyEverything();
  EndSingletons();  // those that the last two steps have made again
  // Reachability is kept outside the State, so an offline run has to put it back for the next
  // application.
  Network::SetReachable(true);
  current_ = nullptr;
}

void Application::RunFrame() {
  World& world = state_->world;
  Time::BeginFrame(state_->AwaitFrame());
  // An empty limit equals no count, so a run without one goes on. With a limit of 3, the quit is
  // asked as the frame counted 3 begins, and that frame still runs to its end.
  if (Time::FrameCount() == state_->options.frame_limit) Quit();  // the last frame
  state_->RunPosted();
  On(FramePhase::Input).Raise();
  world.RunStarts();
  // Depending on the time gathered, a frame may hold no fixed step, one or several; the physics
  // phase follows the fixed updates in each.
  while (Time::NextFixedStep()) {
    world.Run(FrameCall::FixedUpdate);
    On(FramePhase::Physics).Raise();
  }
  world.Run(FrameCall::Update);
  world.Routines().RunDue();
  On(FramePhase::Animation).Raise();
  world.Run(FrameCall::LateUpdate);
  // A second time, for behaviours that came into being during the updates: they get their
  // first-frame call before they are laid out and drawn.
  world.RunStarts();
  On(FramePhase::Layout).Raise();
  On(FramePhase::Draw).Raise();
  world.Routines().RunEndOfFrame();
  world.EndFrame();
}

Application::State& Application::Current() {
  if (!current_) throw Error("no application is running");
  return *current_;
}

const LaunchOptions& Application::Options() { return Current().options; }

NetworkReachability Application::InternetReachability() {
  return Network::IsReachable() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

int Application::PackageVersionCode() { return Current().version_code; }
int Application::TargetFrameRate() { return Current().target_frame_rate; }
void Application::SetTargetFrameRate(int frames_per_second) { Current().target_frame_rate = frames_per_second; }
bool Application::IsFocused() { return Current().focused; }

void Application::SetFocused(bool focused) {
  // The new value is stored before the broadcast, so IsFocused already agrees with what the
  // behaviours are told. A repeated value tells nobody.
  if (std::exchange(Current().focused, focused) == focused) return;
  Current().world.Broadcast([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

// A stop request cannot be taken back, and asking again changes nothing. It goes to the stop state
// that the host's copy of the options shares.
void Application::Quit() { Current().options.quit.request_stop(); }

bool Application::IsQuitting() { return Options().quit.stop_requested(); }

std::stop_token Application::QuitToken() { return Options().quit.get_token(); }
void Application::ListenWhileWaiting() { Singleton<Display>().TakeEvents(); }

void Application::ReportFailedStart() {
  Current().failed = true;
  if (Options().headless) Quit();
}

bool Application::HasFailedToStart() { return Current().failed; }
Event<>& Application::On(FramePhase phase) { return Current().phases[static_cast<std::size_t>(phase)]; }

void Application::Post(std::function<void()> work) {
  // Guards the list against other threads that post and against RunPosted, which empties it.
  const std::scoped_lock lock(Current().posted_mutex);
  Current().posted.push_back(std::move(work));
}

bool Application::IsMainThread() { return std::this_thread::get_id() == Current().main_thread; }
ThreadPool& Application::Workers() { return Current().workers; }

void Describe(TypeBuilder<RuntimePlatform>& type) {
  type.About("The platforms that the game can be told it runs on, as Application.platform gives them.")
      .Constant("Desktop", RuntimePlatform::Desktop)
      .Constant("IPhone", RuntimePlatform::IPhone)
      .Constant("Android", RuntimePlatform::Android);
}
OSTRADA_REGISTER_ENGINE(RuntimePlatform);

void Describe(TypeBuilder<SystemLanguage>& type) {
  type.About("The device's languages that the game tells apart, as Application.systemLanguage gives them.")
      .Constant("Chinese", SystemLanguage::Chinese)
      .Constant("ChineseTraditional", SystemLanguage::ChineseTraditional)
      .Constant("English", SystemLanguage::English);
}
OSTRADA_REGISTER_ENGINE(SystemLanguage);

void Describe(TypeBuilder<NetworkReachability>& type) {
  type.About("Whether the network can be reached, and how, as Application.internetReachability gives it.")
      .Constant("NotReachable", NetworkReachability::NotReachable)
      .Constant("ViaCarrier", NetworkReachability::ViaCarrier)
      .Constant("ViaLocalAreaNetwork", NetworkReachability::ViaLocalAreaNetwork);
}
OSTRADA_REGISTER_ENGINE(NetworkReachability);

// Options without a static getter are given by small functions that read them at each call. The
// notes take the frame rate from the constant, so that the text follows a change of it.
void Describe(TypeBuilder<Application>& type) {
  type.About("The running program: what it was started with, its folders, its frame rate, and how to quit it.")
      .StaticProperty("platform", Application::Platform)
      .Note("As the option --platform says; Android by default.")
      .StaticProperty("isMobilePlatform", Application::IsMobilePlatform)
      .Note("True unless the platform is Desktop.")
      .StaticProperty("isHeadless", [] { return Application::Options().headless; })
      .Note("True with --headless or --no-draw: no window or sound, and frames of exactly 1/{} s.", kDefaultFrameRate)
      .StaticProperty("frameLimit", [] { return Application::Options().frame_limit; })
      .Note("The number of frames after which the program quits (--frames); nil without one.")
      .StaticProperty("isFocused", Application::IsFocused)
      .StaticProperty("systemLanguage", [] { return Application::Options().language; })
      .Note("As the option --language says; the locale's by default.")
      .StaticProperty("internetReachability", Application::InternetReachability)
      .Note("ViaLocalAreaNetwork, or NotReachable when started with --offline; never ViaCarrier.")
      .StaticProperty("dataPath", Application::DataPath)
      .Note("The installed package's folder: absolute, without a closing slash.")
      .StaticProperty("persistentDataPath", Application::PersistentDataPath)
      .Note("The writable data folder (--data): absolute, without a closing slash.")
      .StaticProperty("targetFrameRate", Application::TargetFrameRate, Application::SetTargetFrameRate)
      .Note(
          "Frames a second that a window waits for, {} at first; 0 or less waits for nothing. A headless run ignores it.",
          kDefaultFrameRate)
      .StaticMethod("Quit", Application::Quit)
      .Note("The program stops after this frame.");
}
OSTRADA_REGISTER_ENGINE(Application);

}  // namespace ostrada

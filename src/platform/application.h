#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/event.h"

namespace ostrada {

class ThreadPool;

enum class RuntimePlatform { Desktop = 13, IPhone = 8, Android = 11 };
enum class SystemLanguage { Chinese, English, ChineseTraditional };
enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalAreaNetwork = 2 };

struct LaunchOptions {
  std::string package_folder;
  std::string data_folder;    ///< The persistent data folder.
  std::string settings_file;  ///< Overrides of the default settings; may be empty.
  RuntimePlatform platform = RuntimePlatform::Android;
  SystemLanguage language = SystemLanguage::English;
  bool offline = false;
  bool headless = false;  ///< No window or sound device; frames of exactly 1/60 s, and the same run every time.
  bool draw = true;
  std::optional<long> frame_limit;  ///< The application quits after that many frames.
  /// The run's quit, the one state that every part asks. The host may keep a copy and stop it when it is told from
  /// outside to quit, as by a signal, from any thread: that is a quit as by `Application::Quit`. A copy of the options
  /// shares it, which is how the host's copy reaches the application.
  std::stop_source quit;
};

/// Where the platform's systems join the frame.
enum class FramePhase {
  Input,      ///< After the queued main-thread work, before the first-frame calls.
  Physics,    ///< In each fixed step, after the fixed updates.
  Animation,  ///< After updates and routines, before the late updates.
  Layout,     ///< After the late updates.
  Draw,       ///< Before the end-of-frame routines and the deferred destruction.
};

/// The running engine: it owns the scene objects, the singletons and the frame. One exists at a time, and the thread
/// that makes it is the main thread. The static members speak of that one.
class Application {
 public:
  /// An unusable package, data folder or settings file is an error that says what to mend.
  explicit Application(LaunchOptions options);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Tells the behaviours of the quit, destroys every scene object, stops the workers, then ends the singletons.
  ~Application();

  /// With a window, first waits as long as the target frame rate asks.
  void RunFrame();

  static const LaunchOptions& Options();
  static RuntimePlatform Platform() { return Options().platform; }
  static bool IsMobilePlatform() { return Platform() != RuntimePlatform::Desktop; }
  static NetworkReachability InternetReachability();

  /// The installed package and the writable data folder, both absolute and without a closing slash.
  static const std::string& DataPath() { return Options().package_folder; }
  static const std::string& PersistentDataPath() { return Options().data_folder; }
  static int PackageVersionCode();
  /// The version code that the text of a package's manifest.json gives. An unusable one is an error that names
  /// `source`; the packer asks this too, so that it packs no package that would be refused.
  static int VersionCodeOf(std::string_view manifest, std::string_view source);

  static int TargetFrameRate();
  static void SetTargetFrameRate(int frames_per_second);

  static bool IsFocused();
  /// For the window. A change reaches every created behaviour on an active object.
  static void SetFocused(bool focused);

  /// Asks the host to stop after this frame. The last frame of `LaunchOptions::frame_limit` asks it at its start.
  static void Quit();
  /// After `Quit`, the host's own quit (`LaunchOptions::quit`), or from the start of the last frame of
  /// `LaunchOptions::frame_limit`: whenever `QuitToken` is stopped.
  static bool IsQuitting();
  /// Stopped by `Quit`, by the host's quit, at the last frame, and when the application ends, so that a wait for the
  /// outside that is under way gives up. Any thread.
  static std::stop_token QuitToken();
  /// For the main thread while a wait outside the frame holds it up, as a blocking request does: takes in the window's
  /// events, which reach the next frame as usual, so that closing the window is a quit then too.
  static void ListenWhileWaiting();

  /// Makes the program's exit status 1. A headless run, where nobody could press a button, also quits.
  static void ReportFailedStart();
  static bool HasFailedToStart();

  static Event<>& On(FramePhase phase);

  /// Runs `work` on the main thread at the start of the next frame. Any thread may call these three.
  static void Post(std::function<void()> work);
  static bool IsMainThread();
  static ThreadPool& Workers();

 private:
  struct State;

  static State& Current();

  static State* current_;
  std::unique_ptr<State> state_;
};

}  // namespace ostrada

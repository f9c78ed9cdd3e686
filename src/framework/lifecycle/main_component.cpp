/*
 * Starts the second stage of start-up from a component's first update. Start marks the state as
 * ready, the next Update sees that and calls StartGame, which moves the state on and runs RunGame
 * as a start-up step.
 */
#include "framework/lifecycle/main_component.h"

#include "framework/core/facade.h"
#include "framework/core/start_up_step.h"
#include "platform/application.h"
#include "platform/crash_reporter.h"
#include "platform/describe.h"
#include "platform/settings.h"
#include "platform/singleton.h"
#include "platform/thread_pool.h"
#include "ui/views/response_panel.h"

namespace ostrada {
namespace {

constexpr float kLongestWaitSeconds = 30;
constexpr int kWorkerThreads = 50;

}  // namespace

void Main::Update() {
  if (state == LoadState::LoadedURL) StartGame();
}

void Main::StartGame() {
  // Set before the step runs, so later updates do not start the game again, even if the step
  // fails.
  state = LoadState::LoadUI;
  RunStartUpStep(RunGame);
}

void Main::RunGame() {
  Log::Info("RunGame Start");
  responsePanel::OpenLoading(true, kLongestWaitSeconds);
  // The managers are started through the facade unless it reports that this has been done.
  if (!AppFacade::Instance().IsInstance()) AppFacade::Instance().StartUp();
  Application::Workers().SetMaxThreads(kWorkerThreads);

  CrashReporter& reporter = Singleton<CrashReporter>();
  reporter.SetDebugMode(false);
  // The reporter's app id comes from the settings, and its exception handler is enabled after
  // Init.
  reporter.Init(Settings::Current().Text("crashReporter.appId"));
  reporter.EnableExceptionHandler();
  Log::Info("RunGame End");
}

void Describe(TypeBuilder<Main>& type) {
  type.About(
          "The component whose first update starts the second stage of start-up; as every package has a Main.lua, require \"Main\" runs that script instead.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(Main);

}  // namespace ostrada

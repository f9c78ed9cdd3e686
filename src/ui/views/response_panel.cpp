/*
 * Covers the UI during a wait and runs two countdowns. OpenLoading hands its settings over once
 * the prefab has loaded, and Start sets the countdown to the spinner. Update lowers both each
 * frame: one reveals the spinner, the other removes the view if it may remove itself. HideLoading
 * works on the whole canvas, so it also ends waits that other callers opened.
 */
#include "ui/views/response_panel.h"

#include "platform/describe.h"
#include "platform/time.h"
#include "platform/ui/tween.h"
#include "ui/views/open_view.h"

namespace ostrada {
namespace {

constexpr float kSecondsToSpinner = 0.1f;
constexpr float kSecondsPerTurn = 1.5f;
constexpr Vector3 kClockwiseTurn{0, 0, -360};

}  // namespace

void responsePanel::OpenLoading(bool is_auto_remove, float delay) {
  OpenView<responsePanel>(CanvasOrder::kWaiting, "Assets/Prafeb/responsePanel.prefab", [=](responsePanel* panel) {
    if (!panel) return;
    panel->is_auto_remove = is_auto_remove;
    panel->delay = delay;
  });
}

void responsePanel::HideLoading() { UIManager::Instance()->Clear(CanvasOrder::kWaiting); }

void responsePanel::Start() {
  // Set before the test of img, since Update counts down either way. At 60 frames a second, 0.1
  // seconds is about six frames, and a shorter wait shows no spinner.
  cur_time = kSecondsToSpinner;
  if (!img) return;
  Tween::RotateTo(*img, kClockwiseTurn, kSecondsPerTurn)->loops = Tween::kEndless;
  img->Owner().SetActive(false);
}

void responsePanel::Update() {
  cur_time -= Time::Delta();
  if (img && cur_time <= 0) img->Owner().SetActive(true);
  delay -= Time::Delta();
  // Without is_auto_remove the delay runs on below zero to no effect, and the overlay stays until
  // it is removed from outside. With it, a delay of zero or less removes the overlay in its first
  // Update.
  if (delay > 0 || !is_auto_remove) return;
  // The manager is null once it has been destroyed, as may happen while the game shuts down.
  if (const Ref<UIManager> manager = UIManager::Instance()) manager->RemoveContext(Owner());
}

void Describe(TypeBuilder<responsePanel>& type) {
  type.About("The waiting overlay on canvas {}: it stops pointers at once and shows its spinner after {} seconds.",
             CanvasOrder::kWaiting, kSecondsToSpinner)
      .Base<Behaviour>()
      .StaticMethod("OpenLoading", responsePanel::OpenLoading)
      .Parameters("isAutoRemove", "delay")
      .Note("Opens one more overlay; with isAutoRemove it removes itself delay seconds after its first frame.")
      .StaticMethod("HideLoading", responsePanel::HideLoading)
      .Note("Removes every overlay: it clears canvas {}.", CanvasOrder::kWaiting)
      .Field("img", &responsePanel::img)
      .Note("The spinner, which turns once every {} seconds.", kSecondsPerTurn)
      .Field("delay", &responsePanel::delay)
      .Note("Seconds left until it removes itself, when is_auto_remove.")
      .Field("is_auto_remove", &responsePanel::is_auto_remove);
}
OSTRADA_REGISTER(responsePanel);

}  // namespace ostrada

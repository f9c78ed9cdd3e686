/*
 * Runs a repeating period of twice max_time, in which a curve blends the skybox tint and the
 * lights between the Normal colours and one chosen set. Update advances the time, turns the sky,
 * shows the colours and only then may choose the next set, so a new set first shows in the
 * following frame.
 */
#include "driving/effects/sky_box_manager.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/random.h"
#include "platform/render/render_settings.h"
#include "platform/singleton.h"
#include "platform/time.h"

namespace ostrada {
namespace {

/// The next set is drawn in this many seconds before a period's end.
constexpr float kDrawWindow = 0.1f;
constexpr float kFullTurn = 360;

const PropertyId kRotation("_Rotation"), kTint("_Tint");

/// A degree for each second of real time. A headless run counts its frames instead, so that it repeats exactly.
float SkyRotation() {
  const float seconds =
      Application::Options().headless ? Time::FrameCount() * Time::UnscaledDelta() : Time::RealSinceStartup();
  // A triangle wave from 0 up to 360 and back over 720 seconds: 90 seconds gives 90 degrees, 400
  // gives 360 - 40 = 320.
  return kFullTurn - std::abs(Repeat(seconds, 2 * kFullTurn) - kFullTurn);
}

}  // namespace

// Not at creation: the scene's `SceneLighting` may be created after this.
void SkyBoxManager::Start() { m_skybox_mat = Singleton<RenderSettings>().skybox; }

void SkyBoxManager::Update() {
  // Disabling first means that the error is not thrown again each frame. The negated comparison
  // also refuses a max_time that is not a number.
  if (ColorIndex >= std::ssize(items) || !(max_time > 0)) {
    SetEnabled(false);
    throw Error("{} needs a colour set in \"items\" and a positive \"max_time\"", ToString());
  }
  const float period = 2 * max_time;
  delay_time = Repeat(delay_time + Time::Delta(), period);
  if (m_skybox_mat) m_skybox_mat->SetFloat(kRotation, SkyRotation());
  // With max_time 180 the period is 360, so 90 seconds in, the curve is read at 0.25.
  ShowColors(curve.Evaluate(delay_time / period));
  DrawNextSet(period);
}

void SkyBoxManager::ShowColors(float share_of_normal) const {
  const SkyBoxItem& set = items[ColorIndex];
  if (m_skybox_mat) m_skybox_mat->SetColor(kTint, Lerp(set.SkyBox, Normal.SkyBox, share_of_normal));
  for (const Ref<Light>& light : dirctions) {
    if (light) light->color = Lerp(set.Light, Normal.Light, share_of_normal);
  }
}

void SkyBoxManager::DrawNextSet(float period) {
  // Flag limits the draw to one per period: the first frame in the closing 0.1 seconds draws and
  // clears it, and the opening 0.1 seconds of the next period sets it again. The change of set
  // goes unnoticed if the curve is near 1 there, where Normal hides the set.
  if (!Flag) {
    Flag = delay_time < kDrawWindow;
  } else if (delay_time >= period - kDrawWindow) {
    ColorIndex = Random::Range(0, static_cast<int>(items.size()));
    Log::Info("ColorIndex = {}", ColorIndex);
    Flag = false;
  }
}

void Describe(TypeBuilder<SkyBoxManager::SkyBoxItem>& type) {
  type.About("A set of colours for the lights and the skybox's tint.")
      .Field("Light", &SkyBoxManager::SkyBoxItem::Light)
      .Field("SkyBox", &SkyBoxManager::SkyBoxItem::SkyBox);
}
OSTRADA_REGISTER_AS("SkyBoxItem", SkyBoxManager::SkyBoxItem);

void Describe(TypeBuilder<SkyBoxManager>& type) {
  type.About(
          "Slowly turns the scene's skybox to and fro, and moves its tint and the lights' colour between the Normal ones and a set drawn anew each period.")
      .Base<Behaviour>()
      .Field("curve", &SkyBoxManager::curve)
      .Note("Over a period from 0 to 1: how much of Normal there is.")
      .Field("dirctions", &SkyBoxManager::dirctions)
      .Note("The lights whose colour it moves.")
      .Field("Normal", &SkyBoxManager::Normal)
      .Field("items", &SkyBoxManager::items)
      .Note("The sets that it draws from; at least one.")
      .Field("max_time", &SkyBoxManager::max_time)
      .Note("Half a period, in seconds.");
}
OSTRADA_REGISTER(SkyBoxManager);

}  // namespace ostrada

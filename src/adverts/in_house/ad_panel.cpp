/*
 * Plays an in-house advert's video and holds back the close control until it is over. Start takes
 * the clip, record and sound from VelkManager, prepares card, picture and speaker, and then calls
 * Play. From there the state field drives Update, which counts down while it is Play and moves it
 * to Finish once, revealing the card and the close control. Close hands the advert back to the
 * manager, and OnDestroy releases what the panel made for itself.
 */
#include "adverts/in_house/ad_panel.h"

#include <cmath>

#include "adverts/in_house/ad_context.h"
#include "adverts/in_house/velk_manager.h"
#include "adverts/rewarded/qn_ad_mgr.h"
#include "platform/audio.h"
#include "platform/describe.h"
#include "platform/preferences.h"
#include "platform/time.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text/text.h"
#include "platform/video.h"
#include "services/reporting/stat_manager.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

constexpr const char* kOpenedEvent = "Advertising_2_eject";
constexpr const char* kMutedKey = "velk_effect";

// The screen that the panel is laid out for.
constexpr float kReferenceHeight = 1080;
constexpr float kReferenceAspect = 1.7777778f;

/// A wide video spans the panel's width, and an upright one its height.
void Fit(RectTransform& screen, const VideoClip& clip) {
  // The casts keep the fraction: 1080 by 1920 gives 0.5625, an upright video. A square one gives 1
  // and is treated as wide.
  const float aspect = static_cast<float>(clip.Width()) / static_cast<float>(clip.Height());
  if (aspect >= 1) {
    screen.SetAnchors({0, 0.5f}, {1, 0.5f});
    screen.SetSizeDelta({0, aspect * kReferenceHeight / kReferenceAspect});
  } else {
    screen.SetAnchors({0.5f, 0}, {0.5f, 1});
    screen.SetSizeDelta({clip.Width(), 0});
  }
}

}  // namespace

void AdPanel::Start() {
  // Sent before the clip is looked for, so an opening without a video is reported too.
  StatManager::Instance()->SendEvent(kOpenedEvent, QNAdMgr::Instance()->GetAd()->GetAdType());
  ListenToMuteToggle();

  const Ref<VelkManager> manager = VelkManager::Instance();
  const Ref<VideoClip> clip = manager->LoadClip();
  // Without a clip the method ends with the state still None, so Update does nothing and the close
  // control stays on offer.
  OfferClose(!clip);
  if (!clip) return;

  ChooseCard(manager->Data()->adType);
  ShowVideo(clip);
  Speaker()->clip = manager->LoadAudio();
  // Set here because the toggle was restored before its handler was subscribed, so the handler has
  // not passed the stored choice on to the speaker.
  Speaker()->mute = effect_toggle->IsOn();
  Play();
}

void AdPanel::ListenToMuteToggle() {
  // Restored before subscribing, so that loading the preference does not run the handler that
  // writes it.
  effect_toggle->SetIsOn(PlayerPrefs::GetInt(kMutedKey) != 0);
  // The handler captures this panel, so the subscription must not outlive it; OnDestroy drops it.
  on_mute_ = effect_toggle->onValueChanged.Subscribe([this](bool muted) {
    PlayerPrefs::SetInt(kMutedKey, muted ? 1 : 0);
    Speaker()->mute = muted;
  });
}

void AdPanel::ChooseCard(int ad_type) {
  if (contexts.empty()) return;
  // Types count from 1 and indexes from 0: with three cards, type 2 takes index 1, while 0 or 4
  // falls back to index 0.
  Current = contexts[ad_type >= 1 && ad_type <= std::ssize(contexts) ? ad_type - 1 : 0];
  // Refreshed now, while the video is still to play, so that the stars and the logo have time to
  // load before the card is shown.
  Current->RefreshUI();
  // Hides the chosen card as well, until Update shows it. The loop runs over a copy, so a change
  // to the list during these calls cannot invalidate it.
  for (const Ref<AdContext>& card : std::vector(contexts)) card->Owner().SetActive(false);
}

void AdPanel::ShowVideo(const Ref<VideoClip>& clip) {
  // The player draws into this texture and the raw image shows it, so both must be given the same
  // one.
  picture_ = Make<RenderTexture>(clip->Width(), clip->Height());
  videoPlayer->clip = clip;
  videoPlayer->targetTexture = picture_;
  rawImage->texture = picture_;
  Fit(rawImage->Rectangle(), *clip);
}

void AdPanel::Play() {
  // Leaving the state alone matters here: Update reads the clip's length whenever the state is
  // Play.
  if (!videoPlayer->clip) return;
  // Playing again after the end restarts the countdown, and the next Update hides the card and the
  // close control again.
  delay = 0;
  state = AdState::Play;
  videoPlayer->Play();
  Speaker()->Play();
}

void AdPanel::Update() {
  if (state != AdState::Play) return;
  delay += Time::Delta();
  const float remaining = static_cast<float>(videoPlayer->clip->Length()) - delay;
  // With 4.2 seconds left it shows 5. The last frame may overshoot the end, but the countdown area
  // is hidden in that same call.
  time_text->text = fmt::format("{}s后可以领取奖励", static_cast<int>(std::ceil(remaining)));
  // A clip may hold less than its header says, or turn out damaged: once it has stopped, it is over.
  const bool stopped = !videoPlayer->IsPlaying() && !videoPlayer->IsPaused();
  const bool finished = remaining <= 0 || stopped;
  OfferClose(finished);
  if (Current) Current->Owner().SetActive(finished);
  // Ends the updates, so the close control stays on offer until Play is called again.
  if (finished) state = AdState::Finish;
}

void AdPanel::OfferClose(bool offered) {
  // One of the two is shown at a time, the countdown or the close control.
  close->Owner().SetActive(offered);
  remain_time->SetActive(!offered);
}

void AdPanel::Close() {
  const Ref<VelkManager> manager = VelkManager::Instance();
  // Dispose must come first, while the advert is still the current one: Clear ends its cycle and
  // loads the next.
  manager->Dispose();
  manager->Clear();
  UIManager::Instance()->Clear(CanvasOrder::kAdvert);
}

void AdPanel::JumpWeChatMini() {
  Log::Info("JumpWeChatMini");
  VelkManager::Instance()->Jump();
}

void AdPanel::OnDestroy() {
  on_mute_ = {};
  Destroy(picture_);
}

// Looked up on each call instead of being kept, so the video player's object must carry an audio
// source whenever the panel starts, plays or is muted.
Ref<AudioSource> AdPanel::Speaker() const { return videoPlayer->Owner().RequireComponent<AudioSource>(); }

void Describe(TypeBuilder<AdPanel>& type) {
  type.About(
          "The view that plays VelkManager's current in-house advert on canvas {}, and offers its close and card when the video ends.",
          CanvasOrder::kAdvert)
      .Base<Behaviour>()
      .Field("videoPlayer", &AdPanel::videoPlayer)
      .Note("Its object carries the audio source.")
      .Field("rawImage", &AdPanel::rawImage)
      .Field("contexts", &AdPanel::contexts)
      .Note("A card for each advert type, from 1; another type shows the first.")
      .Field("close", &AdPanel::close)
      .Note("Shown once the video has played to its end, or has stopped for being damaged, or at once without a video.")
      .Field("remain_time", &AdPanel::remain_time)
      .Note("The countdown area, shown until the video's end.")
      .Field("time_text", &AdPanel::time_text)
      .Note("The seconds left, rounded up, then \"s后可以领取奖励\".")
      .Field("effect_toggle", &AdPanel::effect_toggle)
      .Note("On mutes the advert; the preference \"velk_effect\" keeps it for later starts.")
      .Method("Play", &AdPanel::Play)
      .Note("Plays the video and its sound from the start; nothing without a video.")
      .Method("Close", &AdPanel::Close)
      .Note("Unloads the advert, ends its cycle, which loads the next, and clears canvas {}.", CanvasOrder::kAdvert)
      .Method("JumpWeChatMini", &AdPanel::JumpWeChatMini)
      .Note("Sends the player to the advertised product, as VelkManager:Jump does.");
}
OSTRADA_REGISTER(AdPanel);

}  // namespace ostrada

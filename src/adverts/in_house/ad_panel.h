#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/scene.h"

namespace ostrada {

class AdContext;
class AudioSource;
class Button;
class RawImage;
class RenderTexture;
class Text;
class Toggle;
class VideoClip;
class VideoPlayer;

/// The view that plays the manager's current in-house advert; the scripts open it on the advert's canvas,
/// `CanvasOrder::kAdvert`. It counts down to the video's end, and only then shows the product's card and the close
/// control. Without a video it can be closed at once.
class AdPanel : public Behaviour {
 public:
  enum class AdState { None, Load, Loaded, Play, Finish };

  Ref<VideoPlayer> videoPlayer;  ///< Its object carries the audio source.
  Ref<RawImage> rawImage;
  std::vector<Ref<AdContext>> contexts;  ///< A card for each advert type.
  Ref<Button> close;
  Ref<GameObject> remain_time;  ///< The countdown area.
  Ref<Text> time_text;
  Ref<Toggle> effect_toggle;  ///< On mutes. The player's preferences remember it.

  float delay = 0;  ///< Seconds played.
  AdState state = AdState::None;
  Ref<AdContext> Current;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // For the panel's controls.
  void Play();
  /// Ends the advert's cycle and clears the panel's canvas.
  void Close();
  void JumpWeChatMini();

 private:
  void ListenToMuteToggle();
  void ChooseCard(int ad_type);
  void ShowVideo(const Ref<VideoClip>& clip);
  void OfferClose(bool offered);
  Ref<AudioSource> Speaker() const;

  Ref<RenderTexture> picture_;
  Subscription on_mute_;
};

}  // namespace ostrada

/*
 * Plays sounds through voices: a source owns one for its clip and a list of them for one-shots.
 * While enabled, a source stands in the audio system's list, and the system's frame calls Refresh,
 * which drops voices that have ended and passes the source's current fields to the rest. A changed
 * volume or pitch is therefore heard without a call of its own. Disabling a source drops its
 * voices and takes it off the list.
 */
#include <algorithm>

#include "platform/audio.h"
#include "platform/describe.h"
#include "platform/media/audio_system.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

// Muting only sets the gain to 0, so the sound runs on unheard. A volume of 0.5 in a group with a
// gain of 0.1 gives 0.05. No position means that the sound is not spatial.
Voice::Settings SettingsOf(const AudioSource& source, bool loop) {
  const float group_gain = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->Gain() : 1;
  return {.gain = source.mute ? 0 : Clamp01(source.volume) * group_gain,
          .pitch = source.pitch,
          .loop = loop,
          .position = source.spatial ? std::optional(source.Node().Position()) : std::nullopt};
}

}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::PlayClipAtPoint(const Ref<AudioClip>& clip, Vector3 position, float volume) {
  if (!clip || !IsFinite(position)) return;
  const Ref<AudioSource> source = GameObject::New("One shot audio")->AddComponent<AudioSource>();
  source->Node().SetPosition(position);
  source->spatial = true;
  // Refresh destroys the object once no one-shot is left, which is also the case when the device
  // had no voice to give.
  source->ends_with_its_sound_ = true;
  source->PlayOneShot(clip, volume);
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  // Only a paused voice of the same clip is kept, to go on from its place. Otherwise a new one
  // starts from the beginning, even while the clip is playing.
  if (!voice_ || !voice_->IsPaused() || voice_->Clip() != clip) voice_ = std::make_unique<Voice>(*clip, 1);
  voice_->Apply(SettingsOf(*this, loop));
  voice_->Play();
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& shot, float volume_scale) {
  if (!shot || !IsActiveAndEnabled()) return;
  Voice& voice = *one_shots_.emplace_back(std::make_unique<Voice>(*shot, volume_scale));
  voice.Apply(SettingsOf(*this, false));
  voice.Play();
}

void AudioSource::Pause() {
  if (voice_) voice_->Pause();
}

void AudioSource::Stop() {
  // Destroying a voice ends its sound, so no paused voice is left for Play to resume.
  voice_ = nullptr;
  one_shots_.clear();
}

bool AudioSource::IsPlaying() const {
  return (voice_ && voice_->IsPlaying()) || std::ranges::any_of(one_shots_, &Voice::IsPlaying);
}

void AudioSource::OnEnable() {
  Singleton<AudioSystem>().sources.push_back(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  // The list holds plain pointers, so a disabled source must not stay in it.
  std::erase(Singleton<AudioSystem>().sources, this);
}

void AudioSource::Refresh() {
  // When the clip was exchanged, its voice is dropped and the new clip waits for Play. A paused
  // voice stays, since Play needs it to resume.
  if (voice_ && (voice_->Clip() != clip || !(voice_->IsPlaying() || voice_->IsPaused()))) voice_ = nullptr;
  std::erase_if(one_shots_, [](const auto& voice) { return !voice->IsPlaying(); });
  if (voice_) voice_->Apply(SettingsOf(*this, loop));
  for (const auto& voice : one_shots_) voice->Apply(SettingsOf(*this, false));
  if (ends_with_its_sound_ && one_shots_.empty()) Destroy(Owner());
}

std::span<const float> AudioListener::LastMix() { return Singleton<AudioSystem>().LastMix(); }
// The newest goes to the back, where PlaceListener looks; when it is disabled, the one enabled
// before it takes over.
void AudioListener::OnEnable() { Singleton<AudioSystem>().listeners.push_back(this); }
void AudioListener::OnDisable() { std::erase(Singleton<AudioSystem>().listeners, this); }

void Describe(TypeBuilder<AudioSource>& type) {
  type.About("Plays one clip, and any number of one-shots beside it; disabling it stops them all.")
      .Base<Behaviour>()
      .Field("clip", &AudioSource::clip)
      .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
      .Field("volume", &AudioSource::volume)
      .Note("From 0 to 1.")
      .Field("pitch", &AudioSource::pitch)
      .Note("A factor of the playing speed: 1 as recorded; held to 0.01 to 10.")
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatial", &AudioSource::spatial)
      .Note("Whether it is heard from its node's place: fainter beyond one unit from the listener.")
      .ReadOnly("isPlaying", &AudioSource::IsPlaying)
      .Note(
          "False for a source that the sound device had no voice left for, and while the device is lost; one that plays in a loop plays on once the device is back.")
      .StaticMethod("PlayClipAtPoint", AudioSource::PlayClipAtPoint, Defaults(1))
      .Parameters("clip", "position", "volume")
      .Note("Plays the clip once at that place in the world, on an object that then destroys itself.")
      .Method("Play", &AudioSource::Play)
      .Note("From the start, or from where it was paused. Without a clip, or while disabled, it does nothing.")
      .Method("PlayOneShot", &AudioSource::PlayOneShot, Defaults(1))
      .Parameters("clip", "volumeScale")
      .Note("Beside the clip, which it leaves playing.")
      .Method("Pause", &AudioSource::Pause)
      .Method("Stop", &AudioSource::Stop);
}
OSTRADA_REGISTER_ENGINE(AudioSource);

void Describe(TypeBuilder<AudioListener>& type) {
  type.About("The ears for spatial sources: the one that was enabled last; without any, they are at the origin.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER_ENGINE(AudioListener);

}  // namespace ostrada

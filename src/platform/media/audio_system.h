#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <AL/alc.h>

#include "platform/audio.h"
#include "platform/event.h"

namespace ostrada {

/// The sound device, opened when the first sound plays. Once a frame it brings the voices up to date. A device that is
/// lost is said once, and another is opened in its place as soon as there is one.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();

  /// Must be called before any other use of OpenAL.
  void Open();

  std::span<const float> LastMix() const { return mix_; }

  /// Says once that a voice could not be had.
  void RefuseVoice();

  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;

 private:
  bool TryOpen(ALCdevice* device, const int* attributes);
  void RunFrame();
  bool IsConnected() const;
  /// In place of one that was lost, once a second.
  void TryAnotherDevice();
  void PlaceListener() const;
  void MixIntoMemory();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool mixes_into_memory_ = false;
  bool has_refused_a_voice_ = false;
  bool has_lost_the_device_ = false, has_found_a_device_again_ = false;
  double next_try_ = 0;  ///< In unscaled seconds.
  std::vector<float> mix_;
  Subscription each_frame_;
};

/// One clip as it plays. When the device has no voice left, it counts as finished from the start.
class Voice {
 public:
  struct Settings {
    float gain;
    float pitch;
    bool loop;
    std::optional<Vector3> position;
  };

  /// It waits for `Play`.
  Voice(AudioClip& clip, float volume_scale);
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  const Ref<AudioClip>& Clip() const { return clip_; }
  void Apply(const Settings& settings);
  void Play();
  void Pause();
  bool IsPlaying() const;
  bool IsPaused() const;

 private:
  int State() const;

  Ref<AudioClip> clip_;
  std::shared_ptr<SoundBuffer> buffer_;
  float volume_scale_;
  unsigned source_ = 0;
};

}  // namespace ostrada

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

// Sound, on the main thread. Without a sound device, and in every headless run, it is mixed into memory at the pace of
// the frames, so that everything but hearing it works the same.

namespace ostrada {

class SoundBuffer;
class Voice;

/// A ".wav", ".ogg" or ".mp3" file, decoded.
class AudioClip : public Object {
 public:
  /// One or two channels, interleaved.
  AudioClip(std::vector<std::int16_t> samples, int channels, int frequency)
      : samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

  /// In seconds.
  float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(channels_ * frequency_); }

 private:
  friend class Voice;

  std::vector<std::int16_t> samples_;
  int channels_;
  int frequency_;
  std::weak_ptr<SoundBuffer> buffer_;  ///< The device's copy, while any voice plays it.
};

/// Sets the volume of the sources that play into it or into a group below it.
class AudioMixerGroup : public Object {
 public:
  /// The factor that this group and those above it make together.
  float Gain() const;

 private:
  friend class AudioMixer;

  Ref<AudioMixerGroup> parent_;
  float decibels_ = 0;
};

/// A tree of groups, whose volumes it exposes as named parameters.
class AudioMixer : public Object {
 public:
  struct GroupSetup {
    std::string path;       ///< "Master/Music". It comes after its parent.
    std::string parameter;  ///< The name of its volume; may be empty.
  };

  const std::vector<GroupSetup>& Setup() const { return setup_; }
  void SetSetup(std::vector<GroupSetup> setup);

  /// The groups whose path contains `part`.
  std::vector<Ref<AudioMixerGroup>> FindMatchingGroups(std::string_view part) const;

  /// In decibels: 0 changes nothing, and -80 is silence. False when no such parameter is exposed.
  bool SetFloat(std::string_view parameter, float decibels);

 private:
  std::vector<GroupSetup> setup_;
  std::vector<Ref<AudioMixerGroup>> groups_;  ///< One for each of `setup_`.
};

/// Plays one clip, and any number of one-shots beside it. Disabling it stops them all.
class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  Ref<AudioClip> clip;
  Ref<AudioMixerGroup> outputAudioMixerGroup;
  float volume = 1;  ///< From 0 to 1.
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  bool spatial = false;  ///< Whether it is heard from its node's place: fainter beyond one unit from the listener.

  /// Plays the clip once at that place, on an object that then destroys itself.
  static void PlayClipAtPoint(const Ref<AudioClip>& clip, Vector3 position, float volume = 1);

  /// From the start, or from where it was paused. Without a clip, or while disabled, it does nothing.
  void Play();
  void PlayOneShot(const Ref<AudioClip>& shot, float volume_scale = 1);
  void Pause();
  void Stop();
  bool IsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  /// Passes the fields on to the voices, and drops those that have finished.
  void Refresh();

  std::unique_ptr<Voice> voice_;
  std::vector<std::unique_ptr<Voice>> one_shots_;
  bool ends_with_its_sound_ = false;
};

/// The ears for spatial sources: the one that was enabled last. Without any, they are at the origin.
class AudioListener : public Behaviour {
 public:
  /// What the last frame mixed into memory, left and right in turn. Empty while a device plays it instead.
  static std::span<const float> LastMix();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ostrada

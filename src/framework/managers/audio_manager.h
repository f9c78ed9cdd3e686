#pragma once

#include <string>

#include "platform/audio.h"

namespace ostrada {

/// The scripts' handle on the mixer. A scene holds it; from its first frame on it stays across scenes.
class AudioManager : public Behaviour {
 public:
  static const Ref<AudioManager>& Instance() { return instance_; }

  Ref<AudioMixer> audioMixer;

  void Awake() override { instance_ = this; }
  void Start() override { Owner().KeepAcrossScenes(); }

  /// Routes the source to the last group named `name` among those whose path contains `group_name`, or to none.
  void SetMixer(AudioSource& audio, const std::string& name, const std::string& group_name) const;

  // In decibels.
  void SetMasterVolume(float volume) { audioMixer->SetFloat("MasterVolume", volume); }
  void SetMusicVolume(float volume) { audioMixer->SetFloat("MusicVolume", volume); }
  void SetSoundEffectVolume(float volume) { audioMixer->SetFloat("EffectsVolume", volume); }

 private:
  static inline Ref<AudioManager> instance_;
};

}  // namespace ostrada

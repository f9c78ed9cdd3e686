#pragma once

#include <string>
#include <unordered_map>

#include "framework/core/base.h"
#include "platform/audio.h"

namespace ostrada {

/// Plays the background music, through the audio source that the scene puts on the manager's object, and sound effects.
class SoundManager : public Manager {
 public:
  void Start() override { m_audio = GetComponent<AudioSource>(); }

  /// From the built-in resources, once. Null when there is none.
  Ref<AudioClip> LoadAudioClip(const std::string& path);

  // The player's switches.
  bool CanPlayBackSound() const;
  bool CanPlaySoundEffect() const;

  /// With `canPlay`, loops the clip at that path unless it is the one that is set already; without, stops the music.
  void PlayBacksound(const std::string& name, bool canPlay);

  void Play(const Ref<AudioClip>& clip, Vector3 position) const;

 private:
  Ref<AudioSource> m_audio;
  std::unordered_map<std::string, Ref<AudioClip>> sounds;
};

}  // namespace ostrada

/*
 * Routes an audio source to a mixer group picked by name, and offers this and the mixer's volumes
 * to the scripts.
 */
#include "framework/managers/audio_manager.h"

#include "platform/describe.h"

namespace ostrada {

// The search has two stages: group_name narrows the groups by their path, then name must match
// exactly. If the first finds "Master", "Master/Music" and "Master/Effects", the name "Music"
// picks the second.
void AudioManager::SetMixer(AudioSource& audio, const std::string& name, const std::string& group_name) const {
  Ref<AudioMixerGroup> chosen;
  for (const Ref<AudioMixerGroup>& group : audioMixer->FindMatchingGroups(group_name)) {
    // The loop runs on after a match, so of several groups with the same name the last one wins.
    if (group && group->Name() == name) chosen = group;
  }
  // Assigned even when nothing matched: the source then loses the group it had and plays through
  // none.
  audio.outputAudioMixerGroup = chosen;
}

void Describe(TypeBuilder<AudioManager>& type) {
  type.About("The scripts' handle on the audio mixer: which group a source plays through, and the groups' volumes.")
      .Base<Behaviour>()
      .StaticProperty("Instance", AudioManager::Instance)
      .Note(
          "The one that woke last; nil before any has, or once that one is destroyed. From its first frame its object stays across scenes.")
      .Field("audioMixer", &AudioManager::audioMixer)
      .Method("SetMixer", &AudioManager::SetMixer)
      .Parameters("audio", "name", "groupName")
      .Note(
          "Routes the source to the last group called name among those whose path contains groupName; to no group when none is.")
      .Method("SetMasterVolume", &AudioManager::SetMasterVolume)
      .Parameters("volume")
      .Note(
          "In decibels: 0 as recorded, -6.02 half the amplitude, -80 silent, +20 at most. Without audioMixer it raises \"… AudioMixer is needed here…\".")
      .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
      .Parameters("volume")
      .Note("In decibels, as SetMasterVolume, for the mixer's \"MusicVolume\".")
      .Method("SetSoundEffectVolume", &AudioManager::SetSoundEffectVolume)
      .Parameters("volume")
      .Note("In decibels, as SetMasterVolume, for the mixer's \"EffectsVolume\".");
}
OSTRADA_REGISTER(AudioManager);

}  // namespace ostrada

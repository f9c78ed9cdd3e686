#include "framework/managers/audio_manager.h"

#include "platform/describe.h"

namespace ostrada {

void AudioManager::SetMixer(AudioSource& audio, const std::string& name, const std::string& group_name) const {
  Ref<AudioMixerGroup> chosen;
  for (const Ref<AudioMixerGroup>& group : audioMixer->FindMatchingGroups(group_name)) {
    if (group && group->Name() == name) chosen = group;
  }
  audio.outputAudioMixerGroup = chosen;
}

void Describe(TypeBuilder<AudioManager>& type) {
  type.Base<Behaviour>()
      .StaticProperty("Instance", AudioManager::Instance)
      .Field("audioMixer", &AudioManager::audioMixer)
      .Method("SetMixer", &AudioManager::SetMixer)
      .Method("SetMasterVolume", &AudioManager::SetMasterVolume)
      .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
      .Method("SetSoundEffectVolume", &AudioManager::SetSoundEffectVolume);
}
OSTRADA_REGISTER(AudioManager);

}  // namespace ostrada

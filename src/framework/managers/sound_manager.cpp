#include "framework/managers/sound_manager.h"

#include "framework/core/util.h"
#include "framework/managers/audio_manager.h"
#include "platform/assets.h"
#include "platform/describe.h"
#include "platform/preferences.h"

namespace ostrada {
namespace {

bool IsSwitchedOn(const char* name) { return PlayerPrefs::GetInt(std::string(AppConst::AppPrefix) + name, 1) == 1; }

}  // namespace

Ref<AudioClip> SoundManager::LoadAudioClip(const std::string& path) {
  if (const auto cached = sounds.find(path); cached != sounds.end() && cached->second) return cached->second;
  const Ref<AudioClip> clip = Resources::Load<AudioClip>(path);
  if (clip) sounds[path] = clip;
  return clip;
}

bool SoundManager::CanPlayBackSound() const { return IsSwitchedOn("BackSound"); }
bool SoundManager::CanPlaySoundEffect() const { return IsSwitchedOn("SoundEffect"); }

void SoundManager::PlayBacksound(const std::string& name, bool canPlay) {
  if (!m_audio) m_audio = Owner().RequireComponent<AudioSource>();
  if (!canPlay) {
    m_audio->Stop();
    m_audio->clip = nullptr;
    return Util::ClearMemory();
  }
  if (m_audio->clip && name.find(m_audio->clip->Name()) != name.npos) return;
  m_audio->loop = true;
  m_audio->clip = LoadAudioClip(name);
  m_audio->Play();
}

void SoundManager::Play(const Ref<AudioClip>& clip, Vector3 position) const {
  if (CanPlaySoundEffect()) AudioSource::PlayClipAtPoint(clip, position);
}

void Describe(TypeBuilder<SoundManager>& type) {
  type.Base<Manager>()
      .Method("LoadAudioClip", &SoundManager::LoadAudioClip)
      .Method("CanPlayBackSound", &SoundManager::CanPlayBackSound)
      .Method("CanPlaySoundEffect", &SoundManager::CanPlaySoundEffect)
      .Method("PlayBacksound", &SoundManager::PlayBacksound)
      .Method("Play", &SoundManager::Play)
      .Method("GetAudioMgr", [](SoundManager&) { return AudioManager::Instance(); });
}
OSTRADA_REGISTER(SoundManager);

}  // namespace ostrada

/*
 * Plays one looping piece of music through the audio source on the manager's own object, and
 * one-off effects at a position. Clips come from the built-in resources through a cache keyed by
 * path. Two player preferences act as switches, but only the effects' switch is checked here:
 * PlayBacksound goes by its canPlay argument, so callers ask CanPlayBackSound first.
 */
#include "framework/managers/sound_manager.h"

#include "framework/core/util.h"
#include "framework/managers/audio_manager.h"
#include "platform/assets.h"
#include "platform/describe.h"
#include "platform/preferences.h"

namespace ostrada {
namespace {

// An unset preference reads as 1, so sound is on until a player turns it off. Any other value than
// 1, such as 0 or 2, counts as off.
bool IsSwitchedOn(const char* name) { return PlayerPrefs::GetInt(std::string(AppConst::AppPrefix) + name, 1) == 1; }

}  // namespace

Ref<AudioClip> SoundManager::LoadAudioClip(const std::string& path) {
  if (const auto cached = sounds.find(path); cached != sounds.end() && cached->second) return cached->second;
  const Ref<AudioClip> clip = Resources::Load<AudioClip>(path);
  // Only clips that were found are kept, so a path without one is looked up again at each call.
  if (clip) sounds[path] = clip;
  return clip;
}

bool SoundManager::CanPlayBackSound() const { return IsSwitchedOn("BackSound"); }
bool SoundManager::CanPlaySoundEffect() const { return IsSwitchedOn("SoundEffect"); }

void SoundManager::PlayBacksound(const std::string& name, bool canPlay) {
  // A call may come before Start has fetched the source, or after it found none.
  if (!m_audio) m_audio = Owner().RequireComponent<AudioSource>();
  if (!canPlay) {
    m_audio->Stop();
    // With the clip cleared, the next call with canPlay cannot take the music for already set, and
    // starts it again.
    m_audio->clip = nullptr;
    return Util::ClearMemory();
  }
  // The name asked for is a path, so the clip's own name is searched for inside it: while "Theme"
  // is set, "Music/Theme" returns here and the music is not restarted.
  if (m_audio->clip && name.find(m_audio->clip->Name()) != name.npos) return;
  m_audio->loop = true;
  m_audio->clip = LoadAudioClip(name);
  m_audio->Play();
}

void SoundManager::Play(const Ref<AudioClip>& clip, Vector3 position) const {
  // The switch is read at each call, so a change counts from the next effect. This does not touch
  // m_audio, and so leaves the music alone.
  if (CanPlaySoundEffect()) AudioSource::PlayClipAtPoint(clip, position);
}

void Describe(TypeBuilder<SoundManager>& type) {
  type.About("Plays the background music through the audio source on its own object, and sound effects at a place.")
      .Base<Manager>()
      .Method("LoadAudioClip", &SoundManager::LoadAudioClip)
      .Parameters("path")
      .Note(
          "From the built-in resources, by a path without extension (\"Music/Theme\"), and kept; nil when there is none.")
      .Method("CanPlayBackSound", &SoundManager::CanPlayBackSound)
      .Note(
          "Whether the player preference \"Tessaly_BackSound\" is 1, as it is while unset: the music's switch, which scripts ask before PlayBacksound and set with Engine.PlayerPrefs.SetInt(\"Tessaly_BackSound\", 0 or 1). QNLocalData's \"Music\" is another key, which native code never reads.")
      .Method("CanPlaySoundEffect", &SoundManager::CanPlaySoundEffect)
      .Note("Whether the player preference \"Tessaly_SoundEffect\" is 1, as it is while unset.")
      .Method("PlayBacksound", &SoundManager::PlayBacksound)
      .Parameters("name", "canPlay")
      .Note(
          "With canPlay, loops the clip that LoadAudioClip(name) gives (a built-in resource path without its extension, \"Music/Theme\") unless it is set already, even paused; a name without a clip plays nothing, and says nothing. Without canPlay, stops it and runs Util.ClearMemory(). Reads no preference: ask CanPlayBackSound() first.")
      .Method("Play", &SoundManager::Play)
      .Parameters("clip", "position")
      .Note("Plays the clip once at that world position, only while CanPlaySoundEffect(); a nil clip plays nothing.")
      .Method("GetAudioMgr", [](SoundManager&) { return AudioManager::Instance(); });
}
OSTRADA_REGISTER(SoundManager);

}  // namespace ostrada

/*
 * Runs OpenAL for the game: one device and context, a source for each voice, and a sample buffer
 * for each clip that its voices share. The first voice opens the device; in a headless run, or
 * without a sound device, a loopback device mixes into memory instead. Each frame places the
 * listener, refreshes the sources and, on the loopback device, renders the mix. When a real device
 * is lost, the frame only tries to open another, and rebuilds the looping sounds on it.
 */
#include "platform/media/audio_system.h"

#include <cmath>
#include <utility>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/application.h"
#include "platform/singleton.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr int kMixFrequency = 48000;
constexpr int kMixChannels = 2;
constexpr float kLowestPitch = 0.01f, kHighestPitch = 10;
constexpr double kSecondsBetweenTries = 1;  ///< Of a sound device that was lost.

/// OpenAL's space is right-handed.
Vector3 Mirrored(Vector3 vector) { return {vector.x, vector.y, -vector.z}; }

/// A context on the device that was opened, if any; without one the device is closed again.
ALCcontext* ContextOn(ALCdevice* device, const int* attributes) {
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) alcCloseDevice(device);
  return context;
}

}  // namespace

class SoundBuffer {
 public:
  SoundBuffer(std::span<const std::int16_t> samples, int channels, int frequency) {
    alGenBuffers(1, &name_);
    alBufferData(name_, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), frequency);
  }
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;
  ~SoundBuffer() { alDeleteBuffers(1, &name_); }

  ALuint Name() const { return name_; }

 private:
  ALuint name_ = 0;
};

AudioSystem::AudioSystem() : each_frame_(Application::On(FramePhase::Layout).Subscribe([this] { RunFrame(); })) {}

AudioSystem::~AudioSystem() {
  if (!context_) return;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void AudioSystem::Open() {
  if (context_) return;
  if (!Application::Options().headless) {
    if (TryOpen(alcOpenDevice(nullptr), nullptr)) return;
    Log::Info("There is no sound device: the game is silent");
  }
  const int format[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kMixFrequency, 0};
  // A loopback device has no output format of its own, so the context must be told one; the 0 ends
  // the list.
  mixes_into_memory_ = TryOpen(alcLoopbackOpenDeviceSOFT(nullptr), format);
  if (!context_) throw Error("sound cannot be mixed");
}

// Takes over the device: it is stored on success, and closed by ContextOn when no context can be
// made. A null device is simply a failure.
bool AudioSystem::TryOpen(ALCdevice* device, const int* attributes) {
  context_ = ContextOn(device, attributes);
  if (!context_) return false;
  device_ = device;
  alcMakeContextCurrent(context_);
  return true;
}

void AudioSystem::RefuseVoice() {
  if (std::exchange(has_refused_a_voice_, true)) return;
  Log::Warning(
      "the sound device has no voice left: a sound that starts while all are in use stays silent, and its "
      "source is not playing");
}

void AudioSystem::RunFrame() {
  if (!context_) return;
  // Returns before the sources are refreshed: a lost device stops its voices, and Refresh would
  // drop the ones that TryAnotherDevice needs to find the loops.
  if (!mixes_into_memory_ && !IsConnected()) return TryAnotherDevice();
  PlaceListener();
  for (AudioSource* source : sources) source->Refresh();
  if (mixes_into_memory_) MixIntoMemory();
}

bool AudioSystem::IsConnected() const {
  // Starts as true, so that a query that writes nothing counts as connected.
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  return connected == ALC_TRUE;
}

/// The sound library cannot open a device again in place, so the voices and their buffers go with the old one, and
/// each source that was playing in a loop, or was told to play meanwhile in a loop, plays again on the new one; a sound
/// that plays once is over.
void AudioSystem::TryAnotherDevice() {
  if (!std::exchange(has_lost_the_device_, true)) {
    Log::Warning("the sound device was lost: the game is silent until one can be opened again");
  }
  if (Time::UnscaledNow() < next_try_) return;
  next_try_ = Time::UnscaledNow() + kSecondsBetweenTries;
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = ContextOn(device, nullptr);
  if (!context) return;

  std::vector<AudioSource*> looping;
  for (AudioSource* source : sources) {
    // Asks for "not paused" rather than "playing", since voices on a lost device report that they
    // have stopped.
    if (source->voice_ && source->loop && !source->voice_->IsPaused()) looping.push_back(source);
    source->voice_ = nullptr;
    source->one_shots_.clear();
  }
  // The voices above had to go first, as their destructors act on the current context. Their
  // buffers went with them, so the clips make new ones on the new device when Play runs below.
  alcMakeContextCurrent(context);
  alcDestroyContext(std::exchange(context_, context));
  alcCloseDevice(std::exchange(device_, device));
  if (!std::exchange(has_found_a_device_again_, true)) Log::Info("a sound device has been opened again");
  for (AudioSource* source : looping) source->Play();
}

void AudioSystem::PlaceListener() const {
  const Transform* ears = listeners.empty() ? nullptr : &listeners.back()->Node();
  const Vector3 position = ears ? Mirrored(ears->Position()) : Vector3(0);
  // OpenAL reads six floats, forward and then up. Mirroring turns the forward of z = 1 into -1,
  // the way its listener faces by default.
  const Vector3 orientation[] = {Mirrored(ears ? ears->Forward() : kForward), Mirrored(ears ? ears->Up() : kUp)};
  alListenerfv(AL_POSITION, &position.x);
  alListenerfv(AL_ORIENTATION, &orientation[0].x);
}

void AudioSystem::MixIntoMemory() {
  // A sixtieth of a second gives 800 frames, or 1600 floats. The loopback device advances only as
  // it is rendered, so sounds keep pace with the game's unscaled time.
  const long frames = std::lround(Time::UnscaledDelta() * kMixFrequency);
  mix_.resize(frames * kMixChannels);
  if (frames > 0) alcRenderSamplesSOFT(device_, mix_.data(), static_cast<ALCsizei>(frames));
}

Voice::Voice(AudioClip& clip, float volume_scale)
    : clip_(clip), buffer_(clip.buffer_.lock()), volume_scale_(volume_scale) {
  Singleton<AudioSystem>().Open();
  // The clip only watches the buffer, and the voices own it: the next voice of the clip shares it,
  // and it is freed with the last one. Open must come before this, since a buffer needs a context.
  if (!buffer_) clip.buffer_ = buffer_ = std::make_shared<SoundBuffer>(clip.samples_, clip.channels_, clip.frequency_);
  alGetError();  // so that the one below is the generation's own
  alGenSources(1, &source_);
  if (alGetError() != AL_NO_ERROR) {
    // 0 marks a voice without a source: the other methods then do nothing, and its state reads as
    // stopped.
    source_ = 0;
    Singleton<AudioSystem>().RefuseVoice();
    return;
  }
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->Name()));
}

Voice::~Voice() {
  // The source goes before the buffer, which is released after this body: OpenAL does not delete a
  // buffer that a source still uses.
  if (source_) alDeleteSources(1, &source_);
}

void Voice::Apply(const Settings& settings) {
  if (!source_) return;
  const Vector3 position = Mirrored(settings.position.value_or(Vector3(0)));
  alSourcef(source_, AL_GAIN, settings.gain * Clamp01(volume_scale_));
  // OpenAL refuses a negative pitch, so a setting of 0 or less plays at a hundredth of the speed.
  alSourcef(source_, AL_PITCH, glm::clamp(settings.pitch, kLowestPitch, kHighestPitch));
  alSourcei(source_, AL_LOOPING, settings.loop);
  // Said outright because OpenAL by default places mono sounds in space and stereo ones not; here
  // the setting decides for both.
  alSourcei(source_, AL_SOURCE_SPATIALIZE_SOFT, settings.position.has_value());
  alSourcefv(source_, AL_POSITION, &position.x);
}

void Voice::Play() {
  if (source_) alSourcePlay(source_);
}

void Voice::Pause() {
  if (source_) alSourcePause(source_);
}

bool Voice::IsPlaying() const { return State() == AL_PLAYING; }
bool Voice::IsPaused() const { return State() == AL_PAUSED; }

int Voice::State() const {
  ALint state = AL_STOPPED;
  if (source_) alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace ostrada

#pragma once

#include <cstdint>
#include <memory>

#include "platform/bytes.h"
#include "platform/event.h"
#include "platform/scene.h"

namespace ostrada {

class RenderTexture;
class Texture2D;
class VideoDecoder;

/// An ".mp4" file. It stays compressed; a player decodes it as it goes. Its sound track is not played.
class VideoClip : public Object {
 public:
  /// Bytes that hold no video are an error.
  explicit VideoClip(Bytes file);

  /// In pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// In seconds.
  double Length() const { return length_; }

 private:
  friend class VideoPlayer;

  std::shared_ptr<const Bytes> file_;
  int width_, height_;
  double length_;
};

/// Plays a clip into a render texture, by the frames' unscaled time. An update decodes a bounded share of pictures,
/// so a clip that is due faster than that falls behind rather than holding the frame. Main thread.
class VideoPlayer : public Behaviour {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  Ref<VideoClip> clip;
  Ref<RenderTexture> targetTexture;
  bool playOnAwake = false;

  /// Raised when the clip has played to its end: its length, or its last picture when that comes first.
  Event<> loopPointReached;

  /// From the start, or from where it was paused. Without a clip it does nothing.
  void Play();
  void Pause() { playing_ = false; }
  void Stop();

  /// A file that turns out to be damaged stops playing, without the event.
  bool IsPlaying() const { return playing_; }
  /// Held where it was, to go on from there: neither ended nor stopped.
  bool IsPaused() const { return !playing_ && decoder_; }
  /// The number of the picture that is shown, from 0; -1 before the first.
  std::int64_t Frame() const { return frame_; }

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Update() override;

 private:
  void ShowDuePicture();

  std::unique_ptr<VideoDecoder> decoder_;
  Ref<VideoClip> playing_clip_;
  Ref<Texture2D> picture_;
  double time_ = 0;
  std::int64_t frame_ = -1;
  bool playing_ = false;
};

}  // namespace ostrada

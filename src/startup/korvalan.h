#pragma once

#include "platform/event.h"
#include "platform/scene.h"

namespace ostrada {

class RawImage;
class VideoPlayer;

/// The start-up video. It moves on to the loading scene when the video ends, or has stood still for two seconds in all;
/// but never from under an unpack view that is still at work.
class Korvalan : public Behaviour {
 public:
  Ref<VideoPlayer> vPlayer;
  Ref<RawImage> img;

  void Start() override;
  void Update() override;

 private:
  void MoveOn();

  float delay = 0;  ///< Seconds in which the video has not played.
  bool is_end = false;
  Subscription video_ended_;
};

}  // namespace ostrada

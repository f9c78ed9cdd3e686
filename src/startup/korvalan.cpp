/*
 * Plays the start-up video and then loads the next scene. Two paths lead to `MoveOn`: the player's
 * end event, and `Update`, which adds up the time in which the video does not play. `MoveOn`
 * refuses while an unpack view is at work.
 */
#include "startup/korvalan.h"

#include <algorithm>

#include "platform/describe.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/video.h"
#include "startup/start_scene.h"
#include "startup/unzip_view.h"
#include "streaming/scene_maker.h"

namespace ostrada {
namespace {

constexpr float kLongestStall = 2;
constexpr int kHiddenPictures = 2;

bool IsUnpackViewAtWork() {
  return std::ranges::any_of(FindComponents(kTypeOf<UnZipVIew>),
                             [](const Ref<Component>& view) { return !view.As<UnZipVIew>()->HasHandedOver(); });
}

}  // namespace

void Korvalan::Start() {
  video_ended_ = vPlayer->loopPointReached.Subscribe([this] { MoveOn(); });
}

void Korvalan::Update() {
  // Frames 0 to 2 stay hidden, and frame 3 is the first one shown.
  img->Owner().SetActive(vPlayer->Frame() > kHiddenPictures);
  if (vPlayer->IsPlaying() || is_end) return;
  // Never reset, so separate stalls add up: 1.2 seconds at the start and 0.9 later are enough.
  delay += Time::Delta();
  if (delay >= kLongestStall) MoveOn();
}

void Korvalan::MoveOn() {
  // Returns before `is_end` is set, so `Update` asks again in each later frame in which the video
  // stands still, until the unpack has handed over.
  if (IsUnpackViewAtWork()) return;
  is_end = true;
  SceneMaker::Instance()->AddScene(StartScene::kLoadingScene, nullptr, LoadSceneMode::Single);
}

void Describe(TypeBuilder<Korvalan>& type) {
  type.About(
          "The start-up video, which moves on to \"ResLoading\" when it ends or has stood still {} seconds in all, once no unpack is at work.",
          kLongestStall)
      .Base<Behaviour>()
      .Field("vPlayer", &Korvalan::vPlayer)
      .Field("img", &Korvalan::img)
      .Note(
          "The video's surface, shown only once the video's frame number is above {}, so that its first pictures stay hidden.",
          kHiddenPictures);
}
OSTRADA_REGISTER(Korvalan);

}  // namespace ostrada

/*
 * Spreads changes over time by calling a function with eased progress in each animation phase.
 * `Run` hands a tween to the one `TweenRunner`, which advances the active ones and then drops
 * those that have ended. `target_` is also the sign of life: completing, killing and failing all
 * clear it.
 */
#include "platform/ui/tween.h"

#include <cmath>

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/time.h"

namespace ostrada {
namespace {

// Frame times add up inexactly: ten steps of 0.1 come to just under 1, and without this a tween of
// one second would need another frame.
constexpr double kRounding = 1e-6;

float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Two parabolas that meet at 0.5: 0.25 gives 0.125, and 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    default:
      return t;
  }
}

}  // namespace

class TweenRunner {
 public:
  std::vector<std::shared_ptr<Tween>> tweens;

 private:
  void Advance() {
    // By index, and no further than now: a callback may start more.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
      // This refers to the tween and not to its slot, so it stays valid when a callback makes the
      // vector grow.
      Tween& tween = *tweens[i];
      // An earlier callback in this loop may have killed this one. A tween whose callback fails is
      // killed, and the others go on.
      if (tween.IsActive() && !Guard([&] { tween.Advance(Time::Delta()); })) tween.Kill();
    }
    // Ended tweens are removed only after the loop, so that the indices hold while it runs.
    std::erase_if(tweens, [](const std::shared_ptr<Tween>& tween) {
      if (tween->IsActive()) return false;
      // A script's callbacks often refer to their own tween, which would then never be collected.
      tween->apply_ = nullptr;
      tween->onComplete = nullptr;
      return true;
    });
  }

  Subscription animation_phase_ = Application::On(FramePhase::Animation).Subscribe([this] { Advance(); });
};

std::shared_ptr<Tween> Tween::Run(Object& target, float seconds, std::function<void(float)> apply) {
  if (!apply) throw Error("a tween of {} needs a function", target.ToString());
  const auto tween = std::make_shared<Tween>();
  tween->target_ = target;
  tween->length_ = seconds;
  tween->apply_ = std::move(apply);
  // Nothing is applied yet; the first call comes with an animation phase. A tween started from
  // another's callback waits for the next one.
  return Singleton<TweenRunner>().tweens.emplace_back(tween);
}

std::shared_ptr<Tween> Tween::RotateTo(Transform& node, Vector3 degrees, float seconds) {
  // The starting angles are read once, here. The plain reference to the node holds because the
  // node is also the target, and a tween without its target is not advanced. From 350 to 10
  // degrees it turns back through 340.
  return Run(node, seconds, [&node, degrees, from = node.LocalEulerAngles()](float t) {
    node.SetLocalEulerAngles(Lerp(from, degrees, t));
  });
}

void Tween::Advance(double seconds) {
  elapsed_ += seconds;
  // Three loops of 2 seconds end at 6. At 5 seconds the remainder is 1, so the progress is 0.5,
  // which OutQuad makes 0.75. A length or loop count of zero goes straight to the end.
  if (length_ > 0 && (loops < 0 || elapsed_ + kRounding < length_ * loops)) {
    return apply_(Eased(ease, static_cast<float>(std::fmod(elapsed_, length_) / length_)));
  }
  apply_(1);
  // The last `apply_` may have killed the tween or destroyed its target, and then it does not
  // complete. Clearing the target before the callback also means that the callback finds the tween
  // inactive.
  if (!std::exchange(target_, nullptr)) return;
  // Called through a copy, since the callback may replace `onComplete` while it runs.
  if (const auto complete = onComplete) complete();
}

void Describe(TypeBuilder<Ease>& type) {
  using enum Ease;
  type.About("How a tween's progress speeds up or slows down between its start and its end.")
      .Constant("Linear", Linear)
      .Constant("InQuad", InQuad)
      .Constant("OutQuad", OutQuad)
      .Constant("InOutQuad", InOutQuad);
}
OSTRADA_REGISTER_ENGINE(Ease);

// `ease`, `loops` and `onComplete` are read as the tween advances, so they can be set after `Run`
// has returned, and changed midway.
void Describe(TypeBuilder<Tween>& type) {
  type.About("A change spread over game time, moved on once a frame after the updates until it completes or is killed.")
      .StaticMethod("Run", Tween::Run)
      .Parameters("target", "seconds", "apply(progress)")
      .Note(
          "apply gets the eased progress, 0 to 1, at each frame's step after the updates, and last 1. It ends silently when target is destroyed.")
      .StaticMethod("RotateTo", Tween::RotateTo)
      .Parameters("node", "degrees", "seconds")
      .Note("Turns the node's local angles to those, by their difference: it may go the long way, or make full turns.")
      .Constant("Endless", Tween::kEndless)
      .Property("ease", &Tween::ease)
      .Note("OutQuad until it is set.")
      .Property("loops", &Tween::loops)
      .Note("How many times it runs from its start, 1 at first; Endless for ever.")
      .Property("onComplete", &Tween::onComplete)
      .Note("Called once, after the last apply(1); not when it is killed or its target is destroyed.")
      .ReadOnly("isActive", &Tween::IsActive)
      .Method("Kill", &Tween::Kill)
      .Note("Leaves the target as it is, and does not complete.");
}
OSTRADA_REGISTER_ENGINE(Tween);

}  // namespace ostrada

#include "platform/ui/tween.h"

#include <cmath>

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr double kRounding = 1e-6;

float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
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
      Tween& tween = *tweens[i];
      if (tween.IsActive() && !Guard([&] { tween.Advance(Time::Delta()); })) tween.Kill();
    }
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
  return Singleton<TweenRunner>().tweens.emplace_back(tween);
}

std::shared_ptr<Tween> Tween::RotateTo(Transform& node, Vector3 degrees, float seconds) {
  return Run(node, seconds, [&node, degrees, from = node.LocalEulerAngles()](float t) {
    node.SetLocalEulerAngles(Lerp(from, degrees, t));
  });
}

void Tween::Advance(double seconds) {
  elapsed_ += seconds;
  if (length_ > 0 && (loops < 0 || elapsed_ + kRounding < length_ * loops)) {
    return apply_(Eased(ease, static_cast<float>(std::fmod(elapsed_, length_) / length_)));
  }
  apply_(1);
  if (!std::exchange(target_, nullptr)) return;
  if (const auto complete = onComplete) complete();
}

void Describe(TypeBuilder<Ease>& type) {
  using enum Ease;
  type.Constant("Linear", Linear)
      .Constant("InQuad", InQuad)
      .Constant("OutQuad", OutQuad)
      .Constant("InOutQuad", InOutQuad);
}
OSTRADA_REGISTER_ENGINE(Ease);

void Describe(TypeBuilder<Tween>& type) {
  type.StaticMethod("Run", Tween::Run)
      .StaticMethod("RotateTo", Tween::RotateTo)
      .Constant("Endless", Tween::kEndless)
      .Property("ease", &Tween::ease)
      .Property("loops", &Tween::loops)
      .Property("onComplete", &Tween::onComplete)
      .ReadOnly("isActive", &Tween::IsActive)
      .Method("Kill", &Tween::Kill);
}
OSTRADA_REGISTER_ENGINE(Tween);

}  // namespace ostrada

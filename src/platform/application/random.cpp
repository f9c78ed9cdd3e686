/*
 * Draws the game's random numbers from one Mersenne Twister, seeded with a fixed default when
 * headless and from the system's random device otherwise. Both forms of Range take from the same
 * sequence, so a draw by one shifts what the other gets next, and Seed restarts it for both.
 */
#include "platform/random.h"

#include <random>

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

struct Generator {
  std::mt19937 next{Application::Options().headless ? std::mt19937::default_seed : std::random_device()()};
};

}  // namespace

int Random::Range(int min, int max) {
  // Equal bounds leave nothing to draw from; this return takes no number from the sequence.
  // Otherwise Range(0, 3) gives 0 to 2, and Range(3, 0) gives 1 to 3.
  if (min == max) return min;
  // With the bounds the wrong way round, `min` is still the one that is included.
  return std::uniform_int_distribution(min < max ? min : max + 1,
                                       min < max ? max - 1 : min)(Singleton<Generator>().next);
}

float Random::Range(float min, float max) {
  // Dividing by the generator's largest number lets the fraction reach exactly 1, so `max` can
  // come up. A double holds all 32 bits of the draw, which a float would round.
  const double fraction = static_cast<double>(Singleton<Generator>().next()) / std::mt19937::max();
  return static_cast<float>(std::lerp(double{min}, double{max}, fraction));
}

void Random::Seed(int seed) { Singleton<Generator>().next.seed(seed); }

void Describe(TypeBuilder<Random>& type) {
  type.About("The game's random numbers, which repeat from run to run when headless.")
      .StaticMethod("Range", Pick<int, int>(Random::Range))
      .Parameters("min", "max")
      .Note("Two whole numbers take this form: from min up to max, without max; min when they are equal.")
      .StaticMethod("Range", Pick<float, float>(Random::Range))
      .Parameters("min", "max")
      .Note("From min to max, both included.")
      .StaticProperty("value", [] { return Random::Range(0.0f, 1.0f); })
      .Note("From 0 to 1, both included.")
      .StaticMethod("Seed", Random::Seed)
      .Parameters("seed")
      .Note("The numbers that follow are the same after the same seed.");
}
OSTRADA_REGISTER_ENGINE(Random);

}  // namespace ostrada

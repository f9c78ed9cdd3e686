#include <benchmark/benchmark.h>

#include "platform/screen.h"
#include "ratio.h"
#include "support/list_game.h"

namespace ostrada {
namespace {

/// A whole frame, in which the middle of the list moves by a third of a cell.
void ScrollList(benchmark::State& state, int items, bool draw) {
  constexpr int kStep = 33, kStretch = 4000;
  ListGame game(items, ScrollDirection::Vertical, {.draw = draw});
  Screen::SetResolution(500, 500);
  const int middle = items * 50;
  int travelled = 0;
  for (auto _ : state) {
    travelled = (travelled + kStep) % (2 * kStretch);
    game.list->SetScrollPosition(static_cast<float>(middle + std::abs(travelled - kStretch)));
    game.RunFrames(1);
  }
}

BENCHMARK_CAPTURE(ScrollList, Long, 100'000, false);
BENCHMARK_CAPTURE(ScrollList, Short, 100, false);
BENCHMARK_CAPTURE(ScrollList, LongDrawn, 100'000, true);
BENCHMARK_CAPTURE(ScrollList, ShortDrawn, 100, true);

const Ratio kRatios[] = {{"ScrollList/Long", "ScrollList/Short", 1.5},
                         {"ScrollList/LongDrawn", "ScrollList/ShortDrawn", 1.5}};

}  // namespace
}  // namespace ostrada

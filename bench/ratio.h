#pragma once

#include <string>

namespace ostrada {

/// A speed target: the benchmark `measured` may take at most `at_most` times what `yardstick` takes in the same run.
/// Define it as a constant beside the two; the program prints every ratio when the benchmarks have run.
struct Ratio {
  Ratio(std::string measured, std::string yardstick, double at_most);

  std::string measured;
  std::string yardstick;
  double at_most;
};

}  // namespace ostrada

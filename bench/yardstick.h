#pragma once

#include <ctime>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

namespace ostrada {

/// Times our code and a yardstick turn by turn, so that a busy machine slows both alike. A benchmark that uses manual
/// time then shows our CPU time, and the ratio of the two as the counter `name`.
class Yardstick {
 public:
  Yardstick(benchmark::State& state, std::string name) : state_(state), name_(std::move(name)) {}

  template <class Ours, class Theirs>
  void Compare(Ours ours, Theirs theirs) {
    const double seconds = CpuSeconds(ours);
    state_.SetIterationTime(seconds);
    ours_ += seconds;
    theirs_ += CpuSeconds(theirs);
    state_.counters[name_] = ours_ / theirs_;
  }

 private:
  template <class Work>
  static double CpuSeconds(Work& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  }

  benchmark::State& state_;
  std::string name_;
  double ours_ = 0, theirs_ = 0;
};

}  // namespace ostrada

/*
 * Runs the registered benchmarks and then compares the pairs that Ratio constants name. Those
 * constants enter one shared list while statics are initialised, before main starts. The reporter
 * notes seconds per iteration as runs finish, and PrintRatios divides them at the end. A missed
 * target is printed but leaves the exit code at 0.
 */
#include <algorithm>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "ratio.h"

namespace ostrada {
namespace {

std::vector<const Ratio*>& Ratios() {
  // Built at first use, because constants in other files may register before this file's own
  // statics exist.
  static std::vector<const Ratio*> ratios;
  return ratios;
}

/// Keeps each benchmark's best repetition, which other work on the machine has disturbed least.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const benchmark::BenchmarkName& name = run.run_name;
      const double seconds =
          (name.time_type.empty() ? run.cpu_accumulated_time : run.real_accumulated_time) / run.iterations;
      // The key is the name and arguments alone, as in "TrafficSecond/200", without a fixed
      // iteration count.
      double& best =
          seconds_.try_emplace(name.function_name + (name.args.empty() ? "" : "/" + name.args), seconds).first->second;
      best = std::min(best, seconds);
    }
  }

  void PrintRatios() const {
    for (const Ratio* ratio : Ratios()) {
      // A command-line filter or a failed run can leave either side without a time.
      if (!seconds_.contains(ratio->measured) || !seconds_.contains(ratio->yardstick)) continue;
      const double figure = seconds_.at(ratio->measured) / seconds_.at(ratio->yardstick);
      fmt::print("{:6.2f} (at most {:5.2f}, {})  {} : {}\n", figure, ratio->at_most,
                 figure <= ratio->at_most ? "met   " : "MISSED", ratio->measured, ratio->yardstick);
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

Ratio::Ratio(std::string measured, std::string yardstick, double at_most)
    : measured(std::move(measured)), yardstick(std::move(yardstick)), at_most(at_most) {
  // The address is kept, so a Ratio must neither move nor die before the ratios are printed.
  Ratios().push_back(this);
}

}  // namespace ostrada

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  ostrada::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  fmt::print("\n");
  reporter.PrintRatios();
  benchmark::Shutdown();
}

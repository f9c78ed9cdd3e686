/*
 * Takes memory figures from procfs and live counts from the engine, so that a test can compare two
 * moments of a run. Measure is a snapshot that knows nothing of earlier ones. RiseSinceLastKib
 * keeps its base in a static that the whole process shares, so a call from one place moves the
 * starting point for the next call from another.
 */
#include "support/footprint.h"

#include <fstream>
#include <string>
#include <string_view>

#include <fmt/core.h>
#include <unistd.h>

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/object.h"
#include "support/game.h"

namespace ostrada {
namespace {

constexpr std::size_t kKibibyte = 1024;

std::size_t ResidentKib() {
  std::size_t total_pages = 0, resident_pages = 0;
  std::ifstream("/proc/self/statm") >> total_pages >> resident_pages;
  // statm counts in pages: 2560 resident pages of 4096 bytes give 10240 KiB.
  return resident_pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / kKibibyte;
}

/// A line of /proc/self/status, such as "VmHWM", in KiB.
std::size_t StatusKib(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon keeps a name from matching a longer field that begins with it. stoul skips the
    // blanks after it and stops at the unit, so "VmHWM:   2048 kB" gives 2048.
    if (line.starts_with(name) && line[name.size()] == ':') return std::stoul(line.substr(name.size() + 1));
  }
  return 0;
}

}  // namespace

std::size_t Footprint::RiseSinceLastKib() {
  // The first call finds 0 here and returns the whole peak, so a test calls once before the step
  // that it measures and once after: a base of 5000 and a peak of 7500 give 2500.
  static std::size_t base = 0;
  const std::size_t peak = StatusKib("VmHWM");
  const std::size_t rise = peak > base ? peak - base : 0;
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is resident now
  base = StatusKib("VmRSS");
  return rise;
}

Footprint Footprint::Measure(Game& game) {
  ScriptState& scripts = game.Scripts();
  scripts.CollectGarbage();
  return {.resident_kib = ResidentKib(),
          .objects = Object::LiveCount(),
          .bundles = AssetBundleManager::Instance().LoadedCount(),
          .script_references = scripts.ReferenceCount(),
          .script_kib = scripts.MemoryInUse() / kKibibyte};
}

std::string Footprint::ToString() const {
  return fmt::format("resident {} KiB, {} objects, {} bundles, {} script references, script heap {} KiB", resident_kib,
                     objects, bundles, script_references, script_kib);
}

}  // namespace ostrada

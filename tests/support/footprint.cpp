#include "support/footprint.h"

#include <fstream>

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
  return resident_pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / kKibibyte;
}

}  // namespace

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

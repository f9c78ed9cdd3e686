/*
 * Compares the game's unpacking of a large encrypted archive at its first start with the unzip
 * program on the same bytes. Both benchmarks share one archive, built once per process, and delete
 * earlier output while the clock is paused. The game's side also samples its heap between frames
 * to show how much memory unpacking takes.
 */
#include <cstdlib>
#include <random>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/files.h"
#include "platform/zip.h"
#include "ratio.h"
#include "support/small_package.h"

namespace ostrada {
namespace {

constexpr int kFileCount = 1000;
constexpr std::size_t kFileSize = 100'000;
constexpr const char* kPassword = "qtrz815";

/// Of sixteen byte values, so that it packs to about half, as game data does.
const Bytes& Archive() {
  static const Bytes archive = [] {
    std::minstd_rand random;
    std::vector<ZipEntry> entries{{"lua/"}, {"files.txt"}};
    for (int i = 0; i < kFileCount; ++i) {
      // The reference is good only until the next emplace_back, so the content is filled at once.
      Bytes& content = entries.emplace_back(fmt::format("maps/{}/{}.bin", i / 50, i), Bytes(kFileSize)).content;
      for (std::uint8_t& byte : content) byte = random() >> 8 & 0xF;
    }
    return WriteZip(entries, kPassword);
  }();
  return archive;
}

// Large blocks are mapped outside the heap's arenas and counted apart in hblkhd, so both figures
// are needed.
std::size_t HeapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

/// The first start, from its launch until it has unpacked.
void UnpackByFirstStart(benchmark::State& state) {
  Game game(SmallPackage());
  Files::Write(game.PackageFolder() + "/assets/data.zip", Archive());
  std::size_t before = 0, most = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.Quit();
    Files::Delete(game.DataFolder());
    game.Restart();
    before = most = HeapInUse();
    state.ResumeTiming();
    game.Launch();
    // Launch does not finish the unpacking, so frames run until the log holds one more completion
    // message than it did. The heap is sampled before each frame; a peak within a frame is not
    // seen.
    for (const int earlier = game.Logged("解压完成！"); game.Logged("解压完成！") == earlier; game.RunFrames(1)) {
      most = std::max(most, HeapInUse());
    }
  }
  if (Files::List(game.DataFolder() + "/tessaly/maps").size() != kFileCount) state.SkipWithError("files are missing");
  // From the last iteration: 1.0 means that the heap grew by the size of one archive.
  state.counters["archives in memory"] = static_cast<double>(most - before) / Archive().size();
}
BENCHMARK(UnpackByFirstStart)->UseRealTime()->Unit(benchmark::kMillisecond);

void UnpackByUnzip(benchmark::State& state) {
  const TemporaryFolder folder;
  Files::Write(folder / "data.zip", Archive());
  const std::string command = fmt::format("unzip -q -P {} {} -d {}", kPassword, folder / "data.zip", folder / "out");
  for (auto _ : state) {
    state.PauseTiming();
    // Without this, unzip would find the files of the previous round and ask whether to replace
    // them.
    Files::Delete(folder / "out");
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) return state.SkipWithError("unzip failed");
  }
}
// unzip runs in a child process, whose work this process's CPU time leaves out, so both sides use
// wall time.
BENCHMARK(UnpackByUnzip)->UseRealTime()->Unit(benchmark::kMillisecond);

const Ratio kUnpackRatio("UnpackByFirstStart", "UnpackByUnzip", 1.25);

}  // namespace
}  // namespace ostrada

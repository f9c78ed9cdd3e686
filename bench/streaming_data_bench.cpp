// Reading "object.bin" for 100,000 objects, about 17 MB, against an MD5 of the same bytes.

#include <fstream>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/files.h"
#include "platform/hash.h"
#include "platform/text.h"
#include "streaming/data/data_files.h"
#include "streaming/loading/test_scene_object.h"
#include "support/scattered_boxes.h"
#include "support/temporary_folder.h"
#include "yardstick.h"

namespace ostrada {
namespace {

Bytes LargeObjectFile() {
  std::mt19937 random;
  QuadTreeData data;
  data.loadObjects.emplace();
  for (int i = 0; i < 100'000; ++i) {
    const Vector3 place = RandomPoint(random, {Vector3(0), {1600, 0, 1600}});
    const TestSceneObject object(Bounds::FromSize(place, {4, 2, 6}), place, {0, 90, 0}, Vector3(1),
                                 fmt::format("Assets/Prafeb/World/house{}.prefab", i % 50), {}, "Untagged", i,
                                 fmt::format("object {}", i));
    data.loadObjects->push_back(std::make_shared<SceneObjectSerializable>(object));
  }
  return EncodeObjects(data);
}

/// A figure of this process from the kernel, in bytes.
double Memory(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name)) return 1024.0 * ParseInt(WithoutSuffix(line.substr(name.size()), "kB"));
  }
  return 0;
}

/// By how much `work` raises the resident memory at its peak.
template <class Work>
double PeakMemoryOf(Work work) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << 5;  // resets the high-water mark
  const double before = Memory("VmRSS:");
  work();
  return Memory("VmHWM:") - before;
}

void ReadAndConvertObjectFile(benchmark::State& state) {
  const TemporaryFolder folder;
  const Bytes stream = LargeObjectFile();
  Files::Write(folder / "object.bin", stream);
  const auto read = [&] { benchmark::DoNotOptimize(ReadObjectFile(folder / "object.bin")->GetLoadObjects()); };
  state.counters["file_MB"] = stream.size() / 1e6;
  state.counters["memory_x_file"] = PeakMemoryOf(read) / stream.size();
  Yardstick yardstick(state, "x_md5");
  for (auto _ : state) yardstick.Compare(read, [&] { benchmark::DoNotOptimize(Md5(stream)); });
}
BENCHMARK(ReadAndConvertObjectFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrada

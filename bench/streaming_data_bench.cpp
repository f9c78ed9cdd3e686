// Reading "object.bin" for 100,000 objects against an MD5 of its bytes, and how streaming grows with the world.

#include <fstream>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/files.h"
#include "platform/hash.h"
#include "platform/render/camera.h"
#include "platform/text.h"
#include "ratio.h"
#include "streaming/data/data_files.h"
#include "streaming/detectors/scene_transform_ex_detector.h"
#include "streaming/loading/quad_tree_mono_behaviour.h"
#include "streaming/loading/test_scene_object.h"
#include "support/game.h"
#include "support/scattered_boxes.h"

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
  const Game game;  // whose settings bound the file
  const TemporaryFolder folder;
  const Bytes stream = LargeObjectFile();
  Files::Write(folder / "object.bin", stream);
  const auto read = [&] { benchmark::DoNotOptimize(ReadObjectFile(folder / "object.bin")->GetLoadObjects()); };
  state.counters["file_MB"] = stream.size() / 1e6;
  state.counters["memory_x_file"] = PeakMemoryOf(read) / stream.size();
  for (auto _ : state) read();
}
BENCHMARK(ReadAndConvertObjectFile);

void Md5OfObjectFile(benchmark::State& state) {
  const Bytes stream = LargeObjectFile();
  for (auto _ : state) benchmark::DoNotOptimize(Md5(stream));
}
BENCHMARK(Md5OfObjectFile);
const Ratio kReading("ReadAndConvertObjectFile", "Md5OfObjectFile", 10);

/// Every object is in reach at once, and then none is: one pass shows them all, and one hides and destroys them.
void ShowAndDestroyAll(benchmark::State& state) {
  Game game({.files = {{"Assets/house.prefab", R"({"name": "house"})"}}});
  game.LoadBundle("Assets/house.prefab");
  const Ref<GameObject> camera = GameObject::New("camera");
  camera->SetTag(std::string(Camera::kMainTag));
  camera->AddComponent<Camera>();
  camera->AddComponent<SceneTransformExDetector>();
  std::mt19937 random;
  std::vector<std::shared_ptr<TestSceneObject>> objects;
  for (int i = 0; i < state.range(0); ++i) {
    const Vector3 place = RandomPoint(random, {Vector3(0), {30, 0, 30}});
    objects.push_back(std::make_shared<TestSceneObject>(Bounds{place, Vector3(1)}, place, Vector3(0), Vector3(1),
                                                        i % 2 ? "Assets/house.prefab" : SharedText(), "", "", i, ""));
  }
  for (auto _ : state) {
    const auto root = GameObject::New("root")->AddComponent<QuadTreeMonoBehaviour>();
    root->SetObject({Vector3(0), Vector3(1600)}, objects);
    for (const float x : {1, 1000}) {
      camera->Node().SetPosition({x, 0, 0});
      game.RunSeconds(1.5);
      if ((root->Node().ChildCount() == state.range(0)) != (x == 1)) return state.SkipWithError("nothing was streamed");
    }
    Destroy(root->Owner());
  }
}
BENCHMARK(ShowAndDestroyAll)->Arg(10'000)->Arg(100'000);

/// Ten times the objects, which no longer fit the processor's caches. Quadratic work would take a hundred times as
/// long.
const Ratio kGrowth("ShowAndDestroyAll/100000", "ShowAndDestroyAll/10000", 25);

}  // namespace
}  // namespace ostrada

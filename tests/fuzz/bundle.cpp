// A bundle and the JSON of what it holds (templates, scenes, materials, described assets, images, sounds, shaders,
// meshes), as the bundle manager opens it and scripts take its assets out. The input is the bundle's files: for each,
// a byte that chooses its kind, then its content up to a 0xFF byte. An input that starts with 0xFE is taken as the
// archive itself. What cannot be read is an `Error`, and everything made from a bundle goes with it.

#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_game.h"
#include "fuzz/fuzz_input.h"
#include "platform/assets.h"
#include "platform/assets/scene_file.h"
#include "platform/error.h"
#include "platform/scene/world.h"
#include "platform/zip.h"

using namespace ostrada;

namespace {

constexpr const char* kExtensions[] = {".prefab", ".scene", ".mat", ".asset",  ".txt",
                                       ".bytes",  ".png",   ".wav", ".shader", ".obj"};
constexpr std::size_t kMostFiles = 6;
constexpr std::uint8_t kWholeArchive = 0xFE;

Bytes ArchiveOf(FuzzInput& input) {
  if (input.Empty()) return {};
  std::vector<ZipEntry> files{{std::string(BundleArchive::kIndexEntry), {}}};
  Json paths = Json::array();
  for (std::size_t file = 0; file < kMostFiles && !input.Empty(); ++file) {
    const std::string path = fmt::format("Assets/Fuzz/F{}{}", file, kExtensions[input.Byte() % std::size(kExtensions)]);
    const ByteView content = input.Piece(1 << 14);
    files.push_back({path, Bytes(content.begin(), content.end())});
    paths.push_back(path);
  }
  files.front().content = ToBytes(Json{{"assets", paths}}.dump());
  return WriteZip(files);
}

void TakeOut(AssetBundle& bundle) {
  for (const std::string& path : bundle.AssetNames()) {
    try {
      if (path.ends_with(".scene")) {
        const Bytes content = bundle.ReadFile(path).value();
        const AssetFile file{bundle, path, content};
        const std::vector<GameObject*> roots = BuildScene(ParseJson(AsText(content), path), file);
        World::Activate(roots);
        for (GameObject* root : roots) Destroy(Ref<Object>(root));
      } else if (const Ref<Object> asset = bundle.LoadAsset(path)) {
        if (const Ref<GameObject> original = asset.As<GameObject>()) Destroy(Instantiate(*original));
      }
    } catch (const Error&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game& game = FuzzGame();
  FuzzInput input(data, size);
  const bool whole = size > 0 && data[0] == kWholeArchive;
  Bytes archive = whole ? Bytes(data + 1, data + size) : ArchiveOf(input);
  if (archive.empty()) return 0;
  if (const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(std::move(archive))) {
    TakeOut(*bundle);
    bundle->Unload(true);
  }
  game.RunFrames(1);
  game.TakeUncaught();
  return 0;
}

/*
 * Tests the drawing of roads from unpacking the data file to the pixels on the stage. A package is
 * built from JSON groups, its road.bin is copied to the data folder, and a behaviour added after
 * that loads the groups and draws each with one instanced call. The order matters, since a
 * behaviour that finds no file stays quiet and draws nothing. The last test skips the files and
 * checks the draw arguments of a single group.
 */
#include <gmock/gmock.h>

#include "asset_bundles/asset_bundle_manager.h"
#include "framework/core/util.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/render/graphics.h"
#include "platform/settings.h"
#include "platform/zip.h"
#include "streaming/roads/instantiate_behaviour.h"
#include "support/stage.h"

namespace ostrada {
namespace {

// Each instance takes its own matrix from the buffer by its index, so a group that read another's
// placements would show up in the wrong pixels.
constexpr const char* kRedInstances = R"(@pass
@vertex
layout(std430, binding = 0) readonly buffer positionBuffer { mat4 placements[]; };
void main() { gl_Position = _ViewProjection * placements[gl_InstanceID] * vec4(a_Position, 1.0); }
@fragment
void main() { o_Color = vec4(1, 0, 0, 1); }
)";

/// Both sides of a square of one pixel.
constexpr const char* kSquare = "v -.5 -.5 0\nv -.5 .5 0\nv .5 .5 0\nv .5 -.5 0\nf 1 2 3 4\nf 4 3 2 1\n";

GameOptions WithRoads(const std::string& groups) {
  return {.files = {{"Data/road.bin.json", R"({"groups": [)" + groups + "]}"},
                    {"Assets/road.shader", kRedInstances},
                    {"Assets/road.mat", R"({"shader": "@Assets/road.shader"})"},
                    {"Assets/square.obj", kSquare},
                    {"Assets/bare.prefab", R"({"name": "bare"})"},
                    {"Assets/piece.prefab", R"({"name": "piece", "components": [
                       {"type": "MeshFilter", "sharedMesh": "@Assets/square.obj"}, {"type": "MeshRenderer"}]})"}},
          .draw = true};
}

/// Takes "road.bin" from the package, as the first start does.
void UnpackRoads(Game& game) {
  ZipReader archive(Files::Read(game.PackageFolder() + "/assets/data.zip"),
                    Settings::Current().Text("package.archivePassword"));
  Files::Write(Util::DataPath() + "road.bin", archive.Read(*archive.Find("road.bin"), Http::DownloadInMemoryLimit()));
}

Ref<InstantiateBehaviour> AddRoads() {
  const Ref<GameObject> object = GameObject::New("Roads");
  object->AddComponent<AssetBundleManager>();
  const Ref<InstantiateBehaviour> roads = object->AddComponent<InstantiateBehaviour>();
  // The bounds span 0 to 64 on both axes, the whole stage, so no placement lies outside them.
  roads->m_bounds = Bounds::FromSize({32, 32, 0}, Vector3(64));
  return roads;
}

TEST(Roads, EachGroupIsOneDrawCallWithItsOwnPlacementsAndABrokenGroupIsLeftOut) {
  std::string rows;
  for (int row = 0; row < 20; ++row) {
    // Each row runs from 0.5 to 48.5 in steps of 2, which makes 25 squares, and 20 rows make 500.
    // A run turns its pieces to face along it; the -90 turns them back, or the squares would stand
    // edge-on to the camera.
    rows += fmt::format(R"({1}{{"along": [[0.5, {0}.5, 0], [48.5, {0}.5, 0]], "every": 2, "rotation": [0, -90, 0]}})",
                        2 * row, row ? "," : "");
  }
  Stage stage(WithRoads(R"(
    {"model": "Assets/none.prefab", "material": "Assets/road.mat", "place": [{"at": [60.5, 0.5, 0]}]},
    {"model": "Assets/bare.prefab", "material": "Assets/road.mat", "place": [{"at": [60.5, 1.5, 0]}]},
    {"model": "Assets/piece.prefab", "material": "Assets/none.mat", "place": [{"at": [60.5, 2.5, 0]}]},
    {"model": "Assets/piece.prefab", "material": "Assets/bare.prefab", "place": [{"at": [60.5, 3.5, 0]}]},
    {"model": "Assets/piece.prefab", "material": "Assets/road.mat", "place": []},
    {"model": "Assets/piece.prefab", "material": "Assets/road.mat", "place": [)" +
                        rows + R"(]},
    {"model": "Assets/piece.prefab", "material": "Assets/road.mat",
     "place": [{"at": [60.5, 55.5, 0], "rotation": [0, 0, 90], "scale": [9, 1, 1]}]})"));
  UnpackRoads(stage);
  const Ref<InstantiateBehaviour> roads = AddRoads();
  // Four of the seven groups are kept, but only the last two have something to draw, hence the two
  // draw calls below.
  ASSERT_TRUE(stage.RunUntil([&] { return roads->m_data.size() == 4; }));
  stage.RunSeconds(11);  // time enough for unused bundles to go

  const Bitmap picture = stage.Draw();
  EXPECT_EQ(Graphics::LastFrame().draw_calls, 2);
  for (int y = 0; y < Stage::kSize; ++y) {
    for (int x = 0; x < Stage::kSize; ++x) {
      // The first four groups are placed at x = 60 in rows 0 to 3, so any of them that was drawn
      // would break the expected black there.
      const bool is_one_of_500 = x % 2 == 0 && x < 50 && y % 2 == 0 && y < 40;
      // The square is first stretched to 9 along x and then turned upright, so it covers rows 51
      // to 59.
      const bool is_upright_bar = x == 60 && std::abs(y - 55) <= 4;
      ASSERT_EQ(picture.At(x, y), is_one_of_500 || is_upright_bar ? Stage::kRed : Stage::kBlack) << x << ", " << y;
    }
  }
}

TEST(Roads, AMissingFileIsNoErrorButAnotherKindOfFileIs) {
  Stage stage(WithRoads(""));
  // The package holds a road file, but it has not been unpacked, so the data folder has none.
  AddRoads();
  stage.RunFrames(5);
  EXPECT_THAT(stage.TakeUncaught(), testing::IsEmpty());
  // A valid stream of the wrong kind: the error has to name both the file and the class it met.
  Files::Write(Util::DataPath() + "road.bin", Files::Read(TestData("three_objects.bin")));
  AddRoads();
  stage.RunFrames(5);
  EXPECT_THAT(stage.TakeUncaught(), testing::ElementsAre(testing::HasSubstr("road.bin: the class \"QuadTreeData\"")));
}

TEST(Roads, ASubMeshOutOfRangeIsClamped) {
  Game game;
  InstantiateData group(std::vector<TransformSerializable>(3));
  group.m_mesh = Stage::Square();
  // Adds a second sub-mesh of one triangle behind the six indices of the square.
  group.m_mesh->SetTriangles({0, 1, 2}, 1);
  group.subMeshIndex = 7;
  group.UpdateBuffers();
  // Index 7 is clamped to sub-mesh 1: three indices, three instances, starting at index 6.
  EXPECT_THAT(group.Args(), testing::FieldsAre(3, 3, 6, 0, 0));
}

}  // namespace
}  // namespace ostrada

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gmock/gmock.h>

#include "asset_bundles/asset_bundle_info.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/settings.h"
#include "platform/zip.h"
#include "streaming/data/data_files.h"
#include "streaming/loading/quad_tree_mono_behaviour.h"
#include "streaming/loading/test_scene_object.h"
#include "streaming/roads/instantiate_behaviour.h"
#include "support/game.h"

namespace ostrada {
namespace {

// The road's centreline, as the sample's world and drive share it: the rectangle from (-100, -100) to (100, 100) on
// the ground, with its corners rounded to a radius of 30, walked anticlockwise from (100, 0, 0).
constexpr float kHalfStraight = 70, kBendRadius = 30;
constexpr float kQuarterBend = kBendRadius * std::numbers::pi_v<float> / 2;
constexpr float kLoopLength = 8 * kHalfStraight + 4 * kQuarterBend;
constexpr float kRoadHalfWidth = 0.8f;
constexpr float kClosestObject = 1.2f;

/// How far a point of the ground is from the centreline.
float FromCentreline(float x, float z) {
  const glm::vec2 beyond = glm::abs(glm::vec2(x, z)) - glm::vec2(kHalfStraight);
  return std::abs(glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - kBendRadius);
}

/// The point so far along the centreline, moved `right` units to the right of the way forward.
Vector3 OnLoop(float distance, float right = 0) {
  distance = std::fmod(std::fmod(distance + kHalfStraight, kLoopLength) + kLoopLength, kLoopLength);
  const float side_length = 2 * kHalfStraight + kQuarterBend;
  const int side = static_cast<int>(distance / side_length);  // east, north, west, south
  const float along = distance - side * side_length, radius = kBendRadius + right;
  glm::vec2 point{kHalfStraight + radius, along - kHalfStraight};  // as if on the east side, going north
  if (along > 2 * kHalfStraight) {
    const float angle = (along - 2 * kHalfStraight) / kBendRadius;
    point = glm::vec2(kHalfStraight) + radius * glm::vec2(std::cos(angle), std::sin(angle));
  }
  for (int turn = 0; turn < side; ++turn) point = {-point.y, point.x};
  return {point.x, 0, point.y};
}

/// A file of the sample's "data.zip", which the first start unpacks into the data folder.
Bytes Unpacked(const Game& game, const std::string& name) {
  const ZipReader archive(Files::Read(game.PackageFolder() + "/assets/data.zip"),
                          Settings::Current().Text("package.archivePassword"));
  const std::optional<std::size_t> entry = archive.Find(name);
  if (!entry) throw Error("the sample has no {}", name);
  return archive.Read(*entry, Http::DownloadInMemoryLimit());
}

/// What a streamed object of the sample is, by its template.
std::string KindOf(const TestSceneObject& object) {
  if (!object.m_ResPath) return "marker";
  const std::string path = object.m_ResPath.OrEmpty();
  for (const auto& [word, kind] : {std::pair{"House", "house"}, {"Tree", "tree"}, {"Pine", "tree"}, {"Sign", "sign"}}) {
    if (path.find(word) != path.npos) return kind;
  }
  return path;
}

/// How near a box comes to the centreline, seen from above, give or take a twentieth.
float NearestToCentreline(const Bounds& box) {
  // The distance changes no faster than a point moves, so a grid this fine misses no place of the box that comes
  // nearer than its samples by more than half the grid's diagonal.
  constexpr float kGrid = 0.05f * std::numbers::sqrt2_v<float>;
  const Vector3 low = box.Min(), high = box.Max();
  float nearest = INFINITY;
  for (float x = low.x; x < high.x + kGrid; x += kGrid) {
    for (float z = low.z; z < high.z + kGrid; z += kGrid) {
      nearest = std::min(nearest, FromCentreline(std::min(x, high.x), std::min(z, high.z)));
    }
  }
  return nearest - kGrid / std::numbers::sqrt2_v<float>;
}

TEST(SampleWorld, HasThousandsOfHousesTreesSignsAndMarkersNoneOnTheRoad) {
  Game game;
  const std::vector<std::shared_ptr<TestSceneObject>> objects =
      DecodeObjects(Unpacked(game, "object.bin"))->GetLoadObjects();
  std::map<std::string, int> kinds;
  for (const auto& object : objects) {
    ++kinds[KindOf(*object)];
    ASSERT_GE(NearestToCentreline(object->m_Bounds), kClosestObject)
        << object->m_ResPath.OrEmpty() << " at " << ToString(object->m_Position);
  }
  EXPECT_GE(objects.size(), 3000u);
  EXPECT_THAT(kinds,
              testing::ElementsAre(testing::Pair("house", testing::Ge(200)), testing::Pair("marker", testing::Ge(100)),
                                   testing::Pair("sign", testing::Ge(30)), testing::Pair("tree", testing::Ge(2000))));
}

TEST(SampleWorld, ItsRoadPiecesCoverTheLoopOnTheGroundAndOnlyThat) {
  Game game;
  struct Triangle {
    glm::vec2 a, b, c;
    bool Holds(glm::vec2 p) const {
      const auto side = [&](glm::vec2 from, glm::vec2 to) {
        return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
      };
      const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
      return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
    }
  };
  std::vector<Triangle> road;
  for (const InstantiateDataSerializable& group : DecodeRoads(Unpacked(game, "road.bin"))) {
    const std::shared_ptr<AssetBundleInfo> model = game.LoadBundle(group.m_model_path.OrEmpty());
    ASSERT_TRUE(model) << group.m_model_path.OrEmpty();
    ASSERT_TRUE(game.LoadBundle(group.m_mat_path.OrEmpty())) << group.m_mat_path.OrEmpty();
    const MeshData& mesh = model->mainObject().As<GameObject>()->RequireComponent<MeshFilter>()->sharedMesh->Data();
    for (const TransformSerializable& placement : group.m_transforms) {
      const Matrix4x4 place = TRS(placement.position, Euler(placement.eulerAngles), placement.scale);
      std::vector<glm::vec2> corners;
      for (const Vertex& vertex : mesh.vertices) {
        const Vector3 at = place * glm::vec4(vertex.position, 1);
        ASSERT_NEAR(at.y, 0, 1e-4) << ToString(at);
        corners.emplace_back(at.x, at.z);
      }
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        road.push_back({corners[mesh.indices[i]], corners[mesh.indices[i + 1]], corners[mesh.indices[i + 2]]});
      }
    }
  }
  const auto is_road = [&](Vector3 point) {
    return std::ranges::any_of(road, [&](const Triangle& triangle) { return triangle.Holds({point.x, point.z}); });
  };
  constexpr float kEdge = 0.02f;  // a rounding's width, here and there
  for (float distance = 0; distance < kLoopLength; distance += 0.25f) {
    for (const float right :
         {-kRoadHalfWidth + kEdge, -0.525f, -0.175f, 0.0f, 0.175f, 0.525f, kRoadHalfWidth - kEdge}) {
      ASSERT_TRUE(is_road(OnLoop(distance, right))) << distance << " along, " << right << " to the right";
    }
    for (const float right : {-kRoadHalfWidth - kEdge, kRoadHalfWidth + kEdge}) {
      ASSERT_FALSE(is_road(OnLoop(distance, right))) << distance << " along, " << right << " to the right";
    }
  }
}

/// The sample with a game script that does nothing but say that it has started, so that a test starts the world.
GameOptions SampleWithoutItsGame() {
  return {.files = {{"Assets/Lua/Logic/Game.lua",
                     "Game = {} function Game.OnInitOK() Game.ready = true end function Game.Destory() end"}},
          .over_sample = true};
}

TEST(SampleWorld, DrawsItsRoadAndStreamsAroundACameraThatGoesRoundTheLoop) {
  Game game(SampleWithoutItsGame());
  game.Launch();
  ASSERT_TRUE(game.RunUntil("Game and Game.ready"));
  const Ref<GameObject> camera = GameObject::New("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  const auto place_camera = [&](float distance) { camera->Node().SetPosition(OnLoop(distance, 0.525f) + kUp * 0.6f); };
  place_camera(0);
  game.SetGlobal("camera", camera);
  game.Lua(R"(require "Logic/World" World.Start(camera))");
  ASSERT_TRUE(game.RunUntil("World.object and World.near > 0"));
  const Ref<InstantiateBehaviour> road = GameObject::Find("Roads")->RequireComponent<InstantiateBehaviour>();
  ASSERT_TRUE(game.RunUntil([&] { return road->m_data.size() == 2; }));  // the straight pieces and the bends
  const Ref<QuadTreeMonoBehaviour> root = GameObject::Find("Streaming")->RequireComponent<QuadTreeMonoBehaviour>();
  ASSERT_TRUE(root->loadObjects);
  const std::vector<std::shared_ptr<TestSceneObject>>& objects = *root->loadObjects;

  constexpr float kSpeed = 20, kStops = 8;
  constexpr float kSurelyNear = 40, kSurelyFar = 80;  // along either axis, from the camera
  float distance = 0;
  for (int stop = 1; stop <= kStops; ++stop) {
    for (; distance < stop * kLoopLength / kStops; distance += kSpeed / 60) {
      place_camera(distance);
      game.RunFrames(1);
    }
    game.RunSeconds(3);  // a pass, and the loads it asks for
    const Vector3 at = camera->Node().Position();
    int shown = 0, shown_far = 0;
    for (const auto& object : objects) {
      const Vector3 away = glm::abs(object->m_Bounds.center - at);
      const bool is_shown = object->m_LoadedPrefab && object->m_LoadedPrefab->ActiveSelf();
      shown += is_shown;
      shown_far += is_shown && std::max(away.x, away.z) > kSurelyFar;
      if (std::max(away.x, away.z) < kSurelyNear) {
        ASSERT_TRUE(is_shown) << object->m_ResPath.OrEmpty() << " at " << ToString(object->m_Position) << ", "
                              << distance << " along";
      }
    }
    EXPECT_LT(shown_far, 25) << "left behind, but not hidden, " << distance << " along";
    EXPECT_EQ(game.Lua<int>("return World.near"), shown) << distance << " along";
    EXPECT_LT(root->Node().ChildCount(), static_cast<int>(objects.size()) / 2) << distance << " along";
  }
  EXPECT_EQ(game.Logged("World: cannot load"), 0);
  EXPECT_EQ(game.Logged("is not the main camera"), 0);
}

}  // namespace
}  // namespace ostrada

/*
 * Builds world files from JSON descriptions and decodes them again to compare the result with
 * values worked out by hand. Roads go through `RoadPlaced` and `DecodeRoads`, objects through
 * `BuildWorldFile` and `DecodeObjects`. Descriptions with a mistake must raise an `Error` whose
 * text tells what is wrong.
 */
#include "pack/world_files.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "streaming/data/data_files.h"
#include "streaming/loading/test_scene_object.h"

namespace ostrada {
namespace {

MATCHER_P(IsNear, expected, ToString(expected)) { return glm::distance(arg, expected) < 1e-3f; }

// The pattern becomes the only placement of the only group, which is why errors name it
// `road/groups/0/place/0`.
Bytes RoadPlaced(const std::string& pattern) {
  return BuildWorldFile(Json::parse(R"({"groups": [{"model": "m", "material": "t", "place": [)" + pattern + "]}]}"),
                        "road");
}

TEST(WorldDescription, ARowFollowsItsLineAndFacesAlongIt) {
  const auto row = DecodeRoads(RoadPlaced(
      R"({"along": [[0, 0, 0], [0, 0, 0.6], [0.6, 0, 0.6]], "every": 0.3, "offset": [1, 0, 0]})"))[0]
                       .m_transforms;
  // The line is 1.2 long, so steps of 0.3 give five placements. The third falls on the corner (0,
  // 0, 0.6) and already faces along the second stretch: its offset (1, 0, 0) turns by 90 degrees
  // to (0, 0, -1), which gives (0, 0, -0.4).
  const Vector3 expected[] = {{1, 0, 0}, {1, 0, 0.3f}, {0, 0, -0.4f}, {0.3f, 0, -0.4f}, {0.6f, 0, -0.4f}};
  ASSERT_EQ(row.size(), std::size(expected));
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_THAT(row[i].position, IsNear(expected[i])) << i;
    EXPECT_THAT(row[i].eulerAngles, IsNear(Vector3(0, i < 2 ? 0 : 90, 0))) << i;
  }
}

TEST(WorldDescription, GivesEachObjectItsTurnedBoxAndTheWorldABoxAroundAll) {
  const Json description = Json::parse(R"({"objects": [
    {"path": "house", "center": [0, 1, 0], "size": [4, 2, 6], "value": 7,
     "place": [{"at": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]}]},
    {"name": "tree", "place": [{"between": [[-50, 0, 0], [-10, 0, 20]], "count": 500, "seed": 3, "grow": 1}]}]})");
  const Bytes file = BuildWorldFile(description, "world");
  // The scattered trees must land in the same spots on every build from the same seed.
  EXPECT_EQ(file, BuildWorldFile(description, "world"));
  const auto data = DecodeObjects(file);
  const auto objects = data->GetLoadObjects();
  ASSERT_EQ(objects.size(), 501u);
  // Scaling doubles the box to 8 by 4 by 12 and lifts its centre to 2; the quarter turn then swaps
  // x and z. Its far side, 10 + 6 = 16, is also the world's greatest x, since the trees stay
  // around -10 and below.
  EXPECT_THAT(objects[0]->m_Bounds.center, IsNear(Vector3(10, 2, 0)));
  EXPECT_THAT(objects[0]->m_Bounds.Size(), IsNear(Vector3(12, 4, 8)));
  EXPECT_EQ(objects[0]->m_value, 7);
  EXPECT_FALSE(objects[1]->m_ResPath);
  EXPECT_NE(objects[1]->m_Size, objects[2]->m_Size);
  EXPECT_NEAR(data->bounds().Min().x, -50.5, 0.6);
  EXPECT_NEAR(data->bounds().Max().z, 20.5, 0.6);
  EXPECT_NEAR(data->bounds().Max().x, 16, 1e-3);
}

TEST(WorldDescription, AMistakeIsAnErrorThatNamesItsPlace) {
  for (const auto& [pattern, message] : {
           std::pair{R"({"at": [0, 0, 0], "spin": 1})", "road/groups/0/place/0: \"spin\" is unknown"},
           {R"({"at": [0, 0]})", "\"at\" needs three numbers"},
           {R"({"at": "here"})", "\"at\" has the wrong form"},
           {R"({"at": [0, 0, 0], "along": []})", "only one of them"},
           {R"({"along": [[0, 0, 0], [1, 0, 0]]})", "\"every\" must be above 0"},
           {R"({"along": [[0, 0, 0], [1, 0, 0]], "every": 1e-9})", "too many placements"},
           {R"({"between": [[0, 0, 0], [1, 0, 0]], "count": -1})", "\"count\" must be 1 to"},
       }) {
    EXPECT_THAT([text = pattern] { RoadPlaced(text); }, testing::ThrowsMessage<Error>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace ostrada

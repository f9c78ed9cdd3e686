/*
 * Checks that a curve is sampled by distance along it, not by point index. A closed curve wraps
 * round in both directions, while an open one stops at its ends.
 */
#include "platform/spline.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace ostrada {
namespace {

TEST(Curve, RunsRoundACircleByArcLengthHoweverItsPointsAreSpaced) {
  constexpr float kRadius = 10, kLength = 2 * std::numbers::pi_v<float> * kRadius;
  const auto on_circle = [](float radians) { return Vector3(std::sin(radians), 0, std::cos(radians)) * kRadius; };
  std::vector<Vector3> points;
  // The gaps run from 5 to 35 degrees, so a curve that moved evenly per point would miss the
  // expected positions.
  for (const float degrees : {0, 5, 30, 35, 60, 90, 100, 130, 160, 180, 210, 240, 245, 270, 300, 330}) {
    points.push_back(on_circle(glm::radians(degrees)));
  }
  const Curve curve(points, /*closed=*/true);

  EXPECT_NEAR(curve.Length(), kLength, 0.02f);
  // Starts one lap before the first point and ends two laps after it, so wrapping is covered both
  // ways.
  for (float distance = -kLength; distance < 2 * kLength; distance += 0.7f) {
    const Curve::Sample sample = curve.At(distance);
    EXPECT_LT(glm::distance(sample.point, on_circle(distance / kRadius)), 0.04f) << distance;
    EXPECT_LT(Angle(sample.tangent, glm::cross(kUp, sample.point)), 0.5f) << distance;
  }
}

TEST(Curve, AnOpenOneStopsAtItsEndsAndOneWithoutLengthAtItsPoint) {
  struct Case {
    std::vector<Vector3> points;
    float distance;
    Vector3 point, tangent;
  };
  // The repeated point makes a stretch of no length, which must not disturb the tangent. Distance
  // 4 from z = 1 gives z = 5.
  const std::vector<Vector3> line{{0, 0, 1}, {0, 0, 2}, {0, 0, 2}, {0, 0, 9}};
  for (const Case& each : {
           Case{line, 4, {0, 0, 5}, kForward},
           Case{line, -3, {0, 0, 1}, kForward},
           Case{line, INFINITY, {0, 0, 9}, kForward},
           Case{{{1, 2, 3}, {1, 2, 3}}, 1, {1, 2, 3}, Vector3(0)},
           Case{{}, 1, Vector3(0), Vector3(0)},
       }) {
    const Curve::Sample sample = Curve(each.points, /*closed=*/false).At(each.distance);
    EXPECT_LT(glm::distance(sample.point, each.point), 1e-4) << each.distance;
    EXPECT_LT(glm::distance(sample.tangent, each.tangent), 1e-4) << each.distance;
  }
  EXPECT_TRUE(IsFinite(Curve(line, /*closed=*/true).At(NAN).point));
}

}  // namespace
}  // namespace ostrada

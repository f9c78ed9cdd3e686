/*
 * Turns a row of points into cubic segments and finds places on them by distance. The constructor
 * drops repeated points, picks a direction at each remaining one and joins neighbours by a cubic;
 * `Measure` then tabulates the running length. The table starts with 0 and gains
 * `kStepsPerSegment` entries per segment, and `At` relies on that layout to get from an entry back
 * to its segment and `t`.
 */
#include "platform/spline/curve.h"

#include <algorithm>
#include <cmath>

namespace ostrada {
namespace {

constexpr std::size_t kStepsPerSegment = 32;
constexpr float kStep = 1.0f / kStepsPerSegment;

/// Points nearer each other than this are one point.
constexpr float kLeastSpacing = 1e-4f;

std::vector<Vector3> WithoutRepeats(std::span<const Vector3> points, bool closed) {
  const auto same = [](Vector3 one, Vector3 other) { return glm::distance(one, other) < kLeastSpacing; };
  std::vector<Vector3> distinct(points.begin(), points.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end(), same), distinct.end());
  while (closed && distinct.size() > 1 && same(distinct.front(), distinct.back())) distinct.pop_back();
  return distinct;
}

/// The direction at `point` of the circle through all three, so that bends come out round however they are spaced.
Vector3 DirectionThrough(Vector3 before, Vector3 point, Vector3 after) {
  const Vector3 in = point - before, out = after - point;
  // The nearer neighbour weighs more. For (0,0), (1,0), (1,3) the sum is 3 * (1,0) + 1 * (0,1) =
  // (3,1), which is at right angles to the radius from the circle's centre (0.5,1.5).
  return Normalized(Normalized(in) * glm::length(out) + Normalized(out) * glm::length(in));
}

std::vector<Vector3> Directions(std::span<const Vector3> points, bool closed) {
  const std::size_t count = points.size();
  std::vector<Vector3> directions(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Adding `count` before subtracting keeps the unsigned index from wrapping below 0. On an open
    // curve the two ends get a meaningless direction here, which is replaced below.
    directions[i] = DirectionThrough(points[(i + count - 1) % count], points[i], points[(i + 1) % count]);
  }
  if (!closed) {
    directions.front() = Normalized(points[1] - points[0]);
    directions.back() = Normalized(points[count - 1] - points[count - 2]);
  }
  return directions;
}

}  // namespace

Curve::Curve(std::span<const Vector3> points, bool closed) : closed_(closed) {
  const std::vector<Vector3> knots = WithoutRepeats(points, closed);
  if (!knots.empty()) start_ = knots.front();
  if (knots.size() < 2) return;

  const std::vector<Vector3> directions = Directions(knots, closed);
  for (std::size_t from = 0; from < knots.size() - (closed ? 0 : 1); ++from) {
    const std::size_t to = (from + 1) % knots.size();
    const Vector3 chord = knots[to] - knots[from];
    // Scaling by the chord keeps the speed even on a straight: with chord (4,0) and both
    // directions (1,0), the square and cubic terms come to 0.
    const Vector3 leaving = directions[from] * glm::length(chord), arriving = directions[to] * glm::length(chord);
    segments_.push_back(
        {knots[from], leaving, 3.0f * chord - 2.0f * leaving - arriving, leaving + arriving - 2.0f * chord});
  }
  Measure();
}

/// Simpson's rule.
float Curve::Segment::Length(float from, float to) const {
  const auto speed = [this](float t) { return glm::length(Velocity(t)); };
  return (speed(from) + 4 * speed((from + to) / 2) + speed(to)) * (to - from) / 6;
}

void Curve::Measure() {
  // Summed in double, so that rounding does not build up over many small steps.
  double total = 0;
  for (const Segment& segment : segments_) {
    for (std::size_t step = 0; step < kStepsPerSegment; ++step) {
      const float from = static_cast<float>(step) * kStep;
      total += segment.Length(from, from + kStep);
      distances_.push_back(static_cast<float>(total));
    }
  }
}

Curve::Sample Curve::At(float distance) const {
  // Without segments the table holds only its 0, too few entries for the search below.
  if (segments_.empty()) return {.point = start_};
  if (closed_) distance = Repeat(distance, Length());

  // Leaving out the first and last entries keeps `next[-1]` and `next[0]` valid for distances
  // beyond the ends. Past the end of two open segments, `next` is entry 64, `step` 63 and `within`
  // 1, which gives segment 1 at `t` = 1.
  const auto next = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance);
  const auto step = static_cast<std::size_t>(next - distances_.begin() - 1);
  const float within = Clamp01((distance - next[-1]) / (next[0] - next[-1]));
  const float t = (static_cast<float>(step % kStepsPerSegment) + within) * kStep;
  const Segment& segment = segments_[step / kStepsPerSegment];
  return {segment.Point(t), Normalized(segment.Velocity(t))};
}

}  // namespace ostrada

#pragma once

#include <span>
#include <vector>

#include "platform/math.h"

namespace ostrada {

/// A smooth curve through a row of points, measured by the distance along it.
class Curve {
 public:
  struct Sample {
    Vector3 point{0};
    Vector3 tangent{0};  ///< Of length 1; zero on a curve without length.
  };

  Curve() = default;

  /// A `closed` curve runs on from the last point to the first.
  Curve(std::span<const Vector3> points, bool closed);

  float Length() const { return distances_.back(); }

  /// A distance beyond either end stops there on an open curve and goes round on a closed one.
  Sample At(float distance) const;

 private:
  /// The cubic between two points, for `t` from 0 to 1.
  struct Segment {
    Vector3 a, b, c, d;

    Vector3 Point(float t) const { return a + t * (b + t * (c + t * d)); }
    Vector3 Velocity(float t) const { return b + t * (2.0f * c + 3 * t * d); }
    float Length(float from, float to) const;
  };

  void Measure();

  Vector3 start_{0};
  bool closed_ = false;
  std::vector<Segment> segments_;
  std::vector<float> distances_{0};  ///< From the start to each of the even steps of `t` in each segment.
};

}  // namespace ostrada

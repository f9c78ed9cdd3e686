#pragma once

#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/scene.h"
#include "platform/spline/curve.h"

namespace ostrada {

/// Whether a record's position and rotation are the node's in the world or under its parent.
enum class SerializationSpace { World, Local };

/// A spline as data.
struct SerializedSpline {
  std::string name = "Spline";
  Vector3 position{0};
  Vector3 eulerAngles{0};
  bool closed = false;
  std::vector<Vector3> points;  ///< In the spline's own space.
};

/// From an object with those members, all optional. A vector is `[1, 0, 2]` or `{"x": 1, "y": 0, "z": 2}`.
void from_json(const Json& json, SerializedSpline& record);

/// A smooth line through points, such as the middle of a road. Points, tangents and distances are all in the node's
/// space. It bends between every two points to meet the next, so a straight needs a point near each end of it.
class Spline final : public Component {
 public:
  /// A new object with the record's spline.
  static Ref<Spline> Create(const SerializedSpline& record, const Ref<Transform>& parent, SerializationSpace space);

  const std::vector<Vector3>& Points() const { return points_; }
  void SetPoints(std::vector<Vector3> points);

  /// A closed spline runs on from its last point to its first.
  bool Closed() const { return closed_; }
  void SetClosed(bool closed);

  float Length() const { return curve_.Length(); }

  /// A distance beyond either end stops there on an open spline and goes round on a closed one.
  Curve::Sample At(float distance) const { return curve_.At(distance); }
  Vector3 ToWorld(Vector3 point) const { return Node().TransformPoint(point); }

 private:
  std::vector<Vector3> points_;
  bool closed_ = false;
  Curve curve_;
};

}  // namespace ostrada

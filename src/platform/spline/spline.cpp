/*
 * Ties a curve to a scene node, fills it from JSON records and offers it to scripts. The points
 * and the closed flag are the source, and the curve is derived from them: both setters rebuild it
 * whole, so lengths and samples always match the current points. Scripts go through the same
 * setters.
 */
#include "platform/spline.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/describe.h"

namespace ostrada {
namespace {

Vector3 ReadVector(const Json& json) {
  // An array needs at least three numbers, since `at` throws on a missing one. An object may leave
  // members out: {"y": 2} reads as (0, 2, 0), and an empty one as zero.
  if (json.is_array()) return {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>()};
  return {json.value("x", 0.0f), json.value("y", 0.0f), json.value("z", 0.0f)};
}

}  // namespace

void from_json(const Json& json, SerializedSpline& record) {
  record.name = json.value("name", record.name);
  record.position = ReadVector(json.value("position", Json::object()));
  record.eulerAngles = ReadVector(json.value("eulerAngles", Json::object()));
  record.closed = json.value("closed", record.closed);
  // Points are added to those that the record already holds.
  for (const Json& point : json.value("points", Json::array())) record.points.push_back(ReadVector(point));
}

Ref<Spline> Spline::Create(const SerializedSpline& record, const Ref<Transform>& parent, SerializationSpace space) {
  const Ref<Spline> spline = GameObject::New(record.name)->AddComponent<Spline>();
  Transform& node = spline->Node();
  node.SetPositionAndRotation(record.position, Euler(record.eulerAngles));
  // The pose was set before there was a parent. Under an unturned, unscaled parent at (10,0,0), a
  // record at (1,0,0) stays at 1 in the world with `World`, and ends up at 11 with `Local`.
  node.SetParent(parent, /*keep_world_transform=*/space == SerializationSpace::World);
  // Set while there are still no points, so that the full curve is built just once, by
  // `SetPoints`.
  spline->SetClosed(record.closed);
  spline->SetPoints(record.points);
  return spline;
}

void Spline::SetPoints(std::vector<Vector3> points) {
  // Checked before anything is assigned, so a refused list leaves the old points and curve in
  // place. An empty list passes and gives a curve without length.
  if (!std::ranges::all_of(points, IsFinite)) throw Error("a spline's points must be finite");
  points_ = std::move(points);
  curve_ = Curve(points_, closed_);
}

void Spline::SetClosed(bool closed) {
  closed_ = closed;
  // Closing adds a segment and also changes the directions at both ends, so the old curve cannot
  // simply be extended.
  curve_ = Curve(points_, closed_);
}

void Describe(TypeBuilder<SerializationSpace>& type) {
  type.About("Whether a spline record's position and rotation are its node's in the world or under its parent.")
      .Constant("World", SerializationSpace::World)
      .Constant("Local", SerializationSpace::Local);
}
OSTRADA_REGISTER_ENGINE(SerializationSpace);

void Describe(TypeBuilder<Spline>& type) {
  type.About("A smooth line through points, such as the middle of a road, measured by distance along it.")
      .Base<Component>()
      .Field("closed", &Spline::Closed, &Spline::SetClosed)
      .Note("A closed spline runs on from its last point to its first.")
      .Field("points", &Spline::Points, &Spline::SetPoints)
      .Note("In the node's space. The line bends between every two points, so a straight needs a point near each end.")
      .ReadOnly("Length", &Spline::Length)
      .Note("Along the line, in the node's space: the node's scale does not count.")
      .Method("PointAt", [](const Spline& spline, float distance) { return spline.At(distance).point; })
      .Parameters("distance")
      .Note("In the node's space. Beyond either end it stops there on an open spline and goes round on a closed one.")
      .Method("TangentAt", [](const Spline& spline, float distance) { return spline.At(distance).tangent; })
      .Parameters("distance")
      .Note("The direction there in the node's space, of length 1; zero on a spline without length.")
      .Method("ToWorld", &Spline::ToWorld)
      .Parameters("point")
      .Note("From the node's space to the world.");
}
OSTRADA_REGISTER_ENGINE(Spline);

}  // namespace ostrada

#include "platform/spline.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/describe.h"

namespace ostrada {
namespace {

Vector3 ReadVector(const Json& json) {
  if (json.is_array()) return {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>()};
  return {json.value("x", 0.0f), json.value("y", 0.0f), json.value("z", 0.0f)};
}

}  // namespace

void from_json(const Json& json, SerializedSpline& record) {
  record.name = json.value("name", record.name);
  record.position = ReadVector(json.value("position", Json::object()));
  record.eulerAngles = ReadVector(json.value("eulerAngles", Json::object()));
  record.closed = json.value("closed", record.closed);
  for (const Json& point : json.value("points", Json::array())) record.points.push_back(ReadVector(point));
}

Ref<Spline> Spline::Create(const SerializedSpline& record, const Ref<Transform>& parent, SerializationSpace space) {
  const Ref<Spline> spline = GameObject::New(record.name)->AddComponent<Spline>();
  Transform& node = spline->Node();
  node.SetPositionAndRotation(record.position, Euler(record.eulerAngles));
  node.SetParent(parent, /*keep_world_transform=*/space == SerializationSpace::World);
  spline->SetClosed(record.closed);
  spline->SetPoints(record.points);
  return spline;
}

void Spline::SetPoints(std::vector<Vector3> points) {
  if (!std::ranges::all_of(points, IsFinite)) throw Error("a spline's points must be finite");
  points_ = std::move(points);
  curve_ = Curve(points_, closed_);
}

void Spline::SetClosed(bool closed) {
  closed_ = closed;
  curve_ = Curve(points_, closed_);
}

void Describe(TypeBuilder<SerializationSpace>& type) {
  type.Constant("World", SerializationSpace::World).Constant("Local", SerializationSpace::Local);
}
OSTRADA_REGISTER_ENGINE(SerializationSpace);

void Describe(TypeBuilder<Spline>& type) {
  type.Base<Component>()
      .Field("closed", &Spline::Closed, &Spline::SetClosed)
      .Field("points", &Spline::Points, &Spline::SetPoints)
      .ReadOnly("Length", &Spline::Length)
      .Method("PointAt", [](const Spline& spline, float distance) { return spline.At(distance).point; })
      .Method("TangentAt", [](const Spline& spline, float distance) { return spline.At(distance).tangent; })
      .Method("ToWorld", &Spline::ToWorld);
}
OSTRADA_REGISTER_ENGINE(Spline);

}  // namespace ostrada

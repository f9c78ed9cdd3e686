/*
 * Does vector, rotation and matrix arithmetic on glm types, with angles in degrees at the
 * interface and radians inside. Euler and ToEuler share one order of axes, so changing it in one
 * needs the other changed too. Normalized turns a near-zero vector into exactly zero, which
 * AngleAxis and LookRotation test for to fall back to kNoRotation.
 */
#include "platform/math.h"

#include <cmath>

#include <fmt/core.h>

namespace ostrada {
namespace {

constexpr float kShortestDirection = 1e-5f;
constexpr float kFullTurn = 360;

/// Rounding noise just below zero would otherwise read back as a full turn.
float ToDegreesInTurn(double radians) {
  constexpr double kNoise = 1e-4;
  const double degrees = glm::degrees(radians);
  return static_cast<float>(degrees < -kNoise ? degrees + kFullTurn : std::max(0.0, degrees));
}

}  // namespace

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
  // With the absolute matrix, the result is the axis-aligned box around the turned one: a quarter
  // turn about z takes extents (1, 2, 3) to (2, 1, 3).
  const glm::mat3 reach(glm::abs(Vector3(matrix[0])), glm::abs(Vector3(matrix[1])), glm::abs(Vector3(matrix[2])));
  return {Vector3(matrix * Vector4(center, 1)), reach * extents};
}

Color Lerp(const Color& from, const Color& to, float t) {
  const Vector4 mixed = Lerp(from.AsVector(), to.AsVector(), t);
  return {mixed.r, mixed.g, mixed.b, mixed.a};
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float LerpAngle(float from, float to, float t) {
  float arc = Repeat(to - from, kFullTurn);
  // Takes the shorter way round: from 350 to 10 the arc is 20, so halfway is 360. The result is
  // not wrapped back into one turn.
  if (arc > kFullTurn / 2) arc -= kFullTurn;
  return from + arc * Clamp01(t);
}

float Repeat(float value, float length) {
  // Flooring makes negative values wrap upwards: -30 with a length of 360 gives 330. The clamp
  // catches rounding at either end, so `length` itself can come back.
  return glm::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

Vector3 Normalized(Vector3 vector) {
  const float length = glm::length(vector);
  return length > kShortestDirection ? vector / length : Vector3(0);
}

float Angle(Vector3 from, Vector3 to) {
  // Needs no unit vectors, gives 0 to 180, and stays accurate for nearly parallel vectors, where
  // an arc cosine would not.
  return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

bool IsFinite(Vector3 vector) { return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z); }

Quaternion Euler(Vector3 degrees) {
  const Vector3 radians = glm::radians(degrees);
  // The rightmost factor acts first: roll, then pitch, then yaw.
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vector3 ToEuler(const Quaternion& rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  // The cosine of the pitch, which nears zero as the forward axis nears the vertical.
  const double level = std::hypot(m[2].x, m[2].z);
  const float pitch = ToDegreesInTurn(std::atan2(-m[2].y, level));
  // Looking straight up or down, yaw and roll turn about one axis: yaw takes it all.
  if (level < kShortestDirection) return {pitch, ToDegreesInTurn(std::atan2(-m[0].z, m[0].x)), 0};
  return {pitch, ToDegreesInTurn(std::atan2(m[2].x, m[2].z)), ToDegreesInTurn(std::atan2(m[0].y, m[1].y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  axis = Normalized(axis);
  return axis == Vector3(0) ? kNoRotation : glm::angleAxis(glm::radians(degrees), axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  forward = Normalized(forward);
  if (forward == Vector3(0)) return kNoRotation;
  Vector3 right = Normalized(glm::cross(up, forward));
  // `up` may be zero or parallel to `forward`, leaving no sideways direction; kUp is tried next,
  // and kRight serves when `forward` runs along kUp as well.
  if (right == Vector3(0)) right = Normalized(glm::cross(kUp, forward));
  if (right == Vector3(0)) right = kRight;
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Matrix4x4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale) {
  // The rotation must have unit length, or it would add a scale of its own.
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
          Vector4(position, 1)};
}

Vector3 MultiplyPoint(const Matrix4x4& matrix, Vector3 point) {
  const Vector4 moved = matrix * Vector4(point, 1);
  // The division matters for projections; a matrix from TRS leaves w at 1.
  return Vector3(moved) / moved.w;
}

std::string ToString(Vector3 vector) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z); }

}  // namespace ostrada

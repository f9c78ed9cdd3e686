#pragma once

#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

/// Space is left-handed: x right, y up, z forward. Angles are in degrees. glm's types do not initialise themselves.
namespace ostrada {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Quaternion kNoRotation{1, 0, 0, 0};

/// Red, green, blue and opacity, each from 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  Vector4 AsVector() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

/// A rectangle by its lowest corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

/// An axis-aligned box. Its faces belong to it.
struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};  ///< Half the size.

  static Bounds FromSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
  static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }

  bool Contains(Vector3 point) const { return Intersects({point, Vector3(0)}); }
  bool Intersects(const Bounds& other) const {
    const Vector3 min = Min(), max = Max(), other_min = other.Min(), other_max = other.Max();
    return min.x <= other_max.x && max.x >= other_min.x && min.z <= other_max.z && max.z >= other_min.z &&
           min.y <= other_max.y && max.y >= other_min.y;
  }

  /// The smallest box around this one after `matrix` has moved it.
  Bounds Transformed(const Matrix4x4& matrix) const;

  bool operator==(const Bounds&) const = default;
};

struct Ray {
  Vector3 origin{0};
  Vector3 direction = kForward;  ///< Of length 1.

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Not a number counts as 0.
inline float Clamp01(float value) { return value > 0 ? glm::min(value, 1.0f) : 0.0f; }

/// From `from` at 0 to `to` at 1, and no further either way.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * Clamp01(t);
}
Color Lerp(const Color& from, const Color& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

/// Interpolates along the shorter arc.
float LerpAngle(float from, float to, float t);

/// Wraps `value` into 0 to `length`.
float Repeat(float value, float length);

/// The direction of `vector`, or zero for one too short to have any.
Vector3 Normalized(Vector3 vector);

/// The angle between two directions, 0 to 180.
float Angle(Vector3 from, Vector3 to);

bool IsFinite(Vector3 vector);

/// Turns about z, then about x, then about y.
Quaternion Euler(Vector3 degrees);

/// The inverse of `Euler`, each angle from 0 to 360.
Vector3 ToEuler(const Quaternion& rotation);

Quaternion AngleAxis(float degrees, Vector3 axis);

/// The rotation that turns z to `forward` and y as near to `up` as it can.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);

/// Scales, then rotates, then translates.
Matrix4x4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);

/// Transforms a point, with the perspective divide.
Vector3 MultiplyPoint(const Matrix4x4& matrix, Vector3 point);

/// As log lines show it: "(1.00, 2.00, 3.00)".
std::string ToString(Vector3 vector);

}  // namespace ostrada

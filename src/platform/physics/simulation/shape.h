#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/math.h"

class btCollisionShape;

namespace ostrada::physics {

/// A collider's geometry at its size in the world, about its own origin.
///
/// Bullet finds the contacts. Rays are tested here, exactly: Bullet's own test of a convex shape stops a hundredth of a
/// unit short, which is a third of a wheel's travel.
class Shape {
 public:
  struct Hit {
    float distance;
    Vector3 normal;
  };

  virtual ~Shape() = default;

  virtual btCollisionShape& Bullet() = 0;

  /// Where a ray enters the shape within `length`. One that starts in it or on it does not.
  virtual std::optional<Hit> Raycast(const Ray& ray, float length) const = 0;

  /// Decides the shape's share of its body's mass.
  virtual float Volume() const = 0;
};

/// A mesh's triangles and their search tree, which all its colliders share.
class TriangleTree;
std::shared_ptr<TriangleTree> MakeTriangleTree(std::span<const Vector3> vertices,
                                               std::span<const std::uint32_t> indices);
bool IsMadeOf(const TriangleTree& tree, std::span<const Vector3> vertices, std::span<const std::uint32_t> indices);

std::unique_ptr<Shape> MakeBox(Vector3 size);
std::unique_ptr<Shape> MakeSphere(float radius);

/// `height` runs from tip to tip along `axis`: 0 for x, 1 for y, 2 for z.
std::unique_ptr<Shape> MakeCapsule(float radius, float height, int axis);

/// The convex hull of the vertices.
std::unique_ptr<Shape> MakeHull(std::span<const Vector3> vertices, Vector3 scale);

/// A surface that only its triangles' fronts stop rays at. It cannot be part of a moving body.
std::unique_ptr<Shape> MakeSurface(std::shared_ptr<TriangleTree> triangles, Vector3 scale);

}  // namespace ostrada::physics

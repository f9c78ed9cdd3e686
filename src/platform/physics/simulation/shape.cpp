/*
 * Builds the collision shapes and answers rays against them. Each shape pairs a Bullet object,
 * which serves for contacts, with its own ray test in the shape's local space. Boxes and hulls cut
 * the ray by planes, spheres and capsules solve for the distance to a line, and surfaces search a
 * triangle tree that several of them can share. The Make functions clean up sizes first, so that
 * the classes can rely on extents, radii and scales that are not zero.
 */
#include "platform/physics/simulation/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/simulation/bullet_math.h"

namespace ostrada::physics {

// Bullet's mesh classes keep pointers to the vertices and indices they are given, so this owns
// copies that live as long as they do.
class TriangleTree {
 public:
  // Both spans must have elements, as the address of the first is taken. Three indices make one
  // triangle.
  TriangleTree(std::span<const Vector3> vertices, std::span<const std::uint32_t> indices)
      : vertices_(vertices.begin(), vertices.end()),
        indices_(indices.begin(), indices.end()),
        array_(static_cast<int>(indices_.size() / 3), indices_.data(), 3 * sizeof(int),
               static_cast<int>(vertices_.size()), &vertices_[0].x, sizeof(Vector3)),
        shape_(&array_, /*useQuantizedAabbCompression=*/true) {}

  btBvhTriangleMeshShape& Bullet() { return shape_; }

  // Compares the whole mesh, element by element. The indices are stored signed and arrive
  // unsigned, and cmp_equal compares their values without converting either.
  bool IsMadeOf(std::span<const Vector3> vertices, std::span<const std::uint32_t> indices) const {
    return std::ranges::equal(vertices_, vertices) &&
           std::ranges::equal(indices_, indices, std::cmp_equal<int, std::uint32_t>);
  }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  // Points into the two vectors above, and the shape below points at it. The order of declaration
  // is thus the order of construction, and the vectors must not change afterwards.
  btTriangleIndexVertexArray array_;
  btBvhTriangleMeshShape shape_;
};

namespace {

using Hit = Shape::Hit;

constexpr float kPi = std::numbers::pi_v<float>;

/// Bullet rounds convex shapes off by a margin. Its default of 0.04 is a whole wheel.
constexpr float kMargin = 0.002f;

/// No shape is thinner than this, so that each has a volume and an inertia.
constexpr float kLeastExtent = 1e-4f;

/// A ray that starts this near a surface starts on it.
constexpr float kOnSurface = 1e-6f;

float BallVolume(float radius) { return 4 * kPi / 3 * radius * radius * radius; }
// The extents are half sizes, hence the factor of 8.
float BoxVolume(Vector3 extents) { return 8 * extents.x * extents.y * extents.z; }

/// The stretch of a ray that lies behind every plane it has been cut by.
class Stretch {
 public:
  Stretch(const Ray& ray, float length) : ray_(ray), exit_(length) {}

  // The plane holds the points whose dot product with the normal is the offset; the normal points
  // out of the shape.
  void Cut(Vector3 normal, float offset) {
    Cut(normal, glm::dot(normal, ray_.origin) - offset, glm::dot(normal, ray_.direction));
  }

  // Two planes for each axis. A ray from x = -3 along +x meets a box of extent 1 at the origin:
  // the plane facing -x gives an entry at 2, the one facing +x an exit at 4.
  void Cut(const Bounds& box) {
    for (int axis = 0; axis < 3; ++axis) {
      Vector3 normal(0);
      normal[axis] = 1;
      const float start = ray_.origin[axis] - box.center[axis];
      Cut(normal, start - box.extents[axis], ray_.direction[axis]);
      Cut(-normal, -start - box.extents[axis], -ray_.direction[axis]);
    }
  }

  std::optional<Hit> Entry() const {
    // The entry is still 0 if no plane in front was crossed inward, which is so for a ray that
    // starts inside. It lies beyond the exit if the ray misses or is too short.
    if (entry_.distance <= kOnSurface || entry_.distance > exit_) return std::nullopt;
    return entry_;
  }

 private:
  /// The ray starts `height` above the plane and climbs by `climb` for each unit of its length.
  void Cut(Vector3 normal, float height, float climb) {
    if (climb == 0) {
      // A parallel ray outside the plane can't get in. An exit of -1 lies before any entry, so
      // Entry finds nothing.
      if (height > 0) exit_ = -1;
    } else if (const float distance = -height / climb; climb > 0) {
      // Climbing means leaving, and the earliest exit counts; falling means entering, and the
      // latest entry counts, with its normal.
      exit_ = std::min(exit_, distance);
    } else if (distance > entry_.distance) {
      entry_ = {distance, normal};
    }
  }

  // A reference, so the ray must outlive the stretch.
  const Ray& ray_;
  Hit entry_{0, Vector3(0)};
  float exit_;
};

/// How far `start` moves by `step` before it is `radius` from the origin; infinite when it never comes that near.
float DistanceToRadius(Vector3 start, Vector3 step, float radius) {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  // The result counts in steps, whatever their length. From (-5, 0, 0) with radius 1, a step of
  // (1, 0, 0) gives 5 - 1 = 4, and one of (0.5, 0, 0) gives 10 - 2 = 8. A step of zero length ends
  // at the next check, before the division. From inside the radius the result can be negative.
  const float closing = -glm::dot(start, step), step_squared = glm::dot(step, step);
  if (closing <= 0) return kNever;
  const float nearest = closing / step_squared;
  const Vector3 miss = start + step * nearest;
  const float depth_squared = radius * radius - glm::dot(miss, miss);
  return depth_squared < 0 ? kNever : nearest - std::sqrt(depth_squared / step_squared);
}

class Box final : public Shape {
 public:
  explicit Box(Vector3 extents) : extents_(extents), bullet_(ToBullet(extents)) {
    // Keeps a margin that is already smaller.
    bullet_.setMargin(std::min(bullet_.getMargin(), kMargin));
  }

  btCollisionShape& Bullet() override { return bullet_; }
  float Volume() const override { return BoxVolume(extents_); }

  std::optional<Hit> Raycast(const Ray& ray, float length) const override {
    Stretch stretch(ray, length);
    stretch.Cut(Bounds{Vector3(0), extents_});
    return stretch.Entry();
  }

 private:
  Vector3 extents_;
  btBoxShape bullet_;
};

/// All points within a radius of a line through the origin: a capsule, or a sphere when the line has no length.
class Rounded final : public Shape {
 public:
  // The axis starts as zero and gets its 1 here. For a sphere the half line is 0, so the choice of
  // axis has no effect.
  Rounded(std::unique_ptr<btCollisionShape> bullet, float radius, float half_line, int axis)
      : bullet_(std::move(bullet)), radius_(radius), half_line_(half_line) {
    axis_[axis] = 1;
  }

  btCollisionShape& Bullet() override { return *bullet_; }
  float Volume() const override { return BallVolume(radius_) + kPi * radius_ * radius_ * 2 * half_line_; }

  std::optional<Hit> Raycast(const Ray& ray, float length) const override {
    // This has to come first, since from inside the distances below can be negative.
    if (glm::length(FromLine(ray.origin)) <= radius_ + kOnSurface) return std::nullopt;
    // The balls at both ends. For a radius of 1 and a half line of 2 along y, a ray from (5, 1, 0)
    // along -x grazes the upper ball at 5 and misses the lower one.
    float distance = std::min(DistanceToRadius(ray.origin - axis_ * half_line_, ray.direction, radius_),
                              DistanceToRadius(ray.origin + axis_ * half_line_, ray.direction, radius_));
    // Dropping the part along the axis turns the side into a circle, which the same ray meets at
    // 4. That counts only if the point lies between the ball centres, and here y = 1 does. A
    // negative distance means that the ray starts within the endless cylinder but past an end.
    const float to_side = DistanceToRadius(ray.origin * (1.0f - axis_), ray.direction * (1.0f - axis_), radius_);
    if (to_side > 0 && to_side < distance && std::abs(glm::dot(ray.GetPoint(to_side), axis_)) <= half_line_) {
      distance = to_side;
    }
    // A miss is infinite and ends here too.
    if (distance > length) return std::nullopt;
    return Hit{distance, Normalized(FromLine(ray.GetPoint(distance)))};
  }

 private:
  // The offset from the nearest point of the line, which is also the direction of the surface
  // normal.
  Vector3 FromLine(Vector3 point) const {
    return point - axis_ * std::clamp(glm::dot(point, axis_), -half_line_, half_line_);
  }

  std::unique_ptr<btCollisionShape> bullet_;
  float radius_;
  float half_line_;
  Vector3 axis_{0};
};

class Hull final : public Shape {
 public:
  // There must be at least one point, and the points already carry the collider's scale.
  explicit Hull(std::span<const Vector3> points) {
    btConvexHullComputer hull;
    hull.compute(&points[0].x, sizeof(Vector3), static_cast<int>(points.size()), /*shrink=*/0, /*shrinkClamp=*/0);
    for (int i = 0; i < hull.vertices.size(); ++i) bullet_.addPoint(hull.vertices[i], /*recalculateLocalAabb=*/false);
    bullet_.setMargin(kMargin);
    // The points were added without updating the box, so it is computed once here, when the margin
    // is known.
    bullet_.recalcLocalAabb();
    for (int i = 0; i < hull.faces.size(); ++i) AddFace(hull, hull.edges[hull.faces[i]]);

    btVector3 min, max;
    bullet_.getAabb(btTransform::getIdentity(), min, max);
    // The margin is in these bounds, so even a flat hull has some thickness and a volume above
    // zero.
    bounds_ = Bounds::FromCorners(FromBullet(min), FromBullet(max));
  }

  btCollisionShape& Bullet() override { return bullet_; }
  // The volume of the box around it, which is larger than the hull's own: a corner tetrahedron
  // fills a sixth of its box.
  float Volume() const override { return BoxVolume(bounds_.extents); }

  std::optional<Hit> Raycast(const Ray& ray, float length) const override {
    Stretch stretch(ray, length);
    stretch.Cut(bounds_);  // A flat hull has no side faces to end it.
    for (const Face& face : faces_) stretch.Cut(face.normal, face.offset);
    return stretch.Entry();
  }

 private:
  struct Face {
    Vector3 normal;
    float offset;
  };

  void AddFace(const btConvexHullComputer& hull, const btConvexHullComputer::Edge& first) {
    const btVector3& corner = hull.vertices[first.getSourceVertex()];
    btVector3 area(0, 0, 0);
    // Adds up the cross products of a fan of triangles around the first corner, which gives twice
    // the face's area along its normal: a unit square yields 1 + 1 + 0 = 2. The edges must run
    // counter-clockwise seen from outside for the normal to point outward.
    for (const auto* edge = first.getNextEdgeOfFace(); edge != &first; edge = edge->getNextEdgeOfFace()) {
      area += (hull.vertices[edge->getSourceVertex()] - corner).cross(hull.vertices[edge->getTargetVertex()] - corner);
    }
    // A face without area has no direction to normalize.
    if (area.length2() == 0) return;
    area.normalize();
    faces_.push_back({FromBullet(area), area.dot(corner)});
  }

  btConvexHullShape bullet_;
  std::vector<Face> faces_;
  Bounds bounds_;
};

class Surface final : public Shape {
 public:
  Surface(std::shared_ptr<TriangleTree> triangles, Vector3 scale)
      : triangles_(std::move(triangles)), scale_(scale), bullet_(&triangles_->Bullet(), ToBullet(scale)) {}

  btCollisionShape& Bullet() override { return bullet_; }
  // A surface adds no mass, and BalanceFixtures divides by the sum of volumes, so it cannot be a
  // body's only solid.
  float Volume() const override { return 0; }

  std::optional<Hit> Raycast(const Ray& ray, float length) const override {
    // Bullet measures along the ray in fractions, which lose their precision on a ray far longer than it need be.
    btVector3 middle;
    float radius;
    bullet_.getBoundingSphere(middle, radius);
    // The far side of the sphere is at most one radius past its middle, so this cut loses no hit.
    length = std::min(length, glm::distance(ray.origin, FromBullet(middle)) + 2 * radius);

    // The tree holds the unscaled mesh, so the ray is shrunk to it instead. Scaling keeps
    // fractions along a segment: with a scale of 2, a ray from z = 10 to 2 becomes 5 to 1, meets
    // mesh height 2 at three quarters, and the hit is 6 units along, at z = 4.
    NearestTriangle nearest(ToBullet(ray.origin / scale_), ToBullet(ray.GetPoint(length) / scale_));
    triangles_->Bullet().performRaycast(&nearest, nearest.m_from, nearest.m_to);
    if (!nearest.normal) return std::nullopt;
    // Normals scale by the inverse, or they would tilt under an uneven scale.
    return Hit{nearest.m_hitFraction * length, glm::normalize(*nearest.normal / scale_)};
  }

 private:
  struct NearestTriangle final : btTriangleRaycastCallback {
    NearestTriangle(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& hit_normal, btScalar fraction, int, int) override {
      normal = FromBullet(hit_normal);
      // Returning the fraction makes Bullet ignore farther triangles from here on, so the last
      // normal stored belongs to the nearest hit.
      return fraction;
    }

    std::optional<Vector3> normal;
  };

  // Keeps the tree alive for the Bullet shape below, which refers to it.
  std::shared_ptr<TriangleTree> triangles_;
  Vector3 scale_;
  btScaledBvhTriangleMeshShape bullet_;
};

// The line is the distance between the centres of the two end balls, without the radii.
std::unique_ptr<btCollisionShape> BulletCapsule(float radius, float line, int axis) {
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, line);
  if (axis == 1) return std::make_unique<btCapsuleShape>(radius, line);
  return std::make_unique<btCapsuleShapeZ>(radius, line);
}

}  // namespace

std::shared_ptr<TriangleTree> MakeTriangleTree(std::span<const Vector3> vertices,
                                               std::span<const std::uint32_t> indices) {
  return std::make_shared<TriangleTree>(vertices, indices);
}

bool IsMadeOf(const TriangleTree& tree, std::span<const Vector3> vertices, std::span<const std::uint32_t> indices) {
  return tree.IsMadeOf(vertices, indices);
}

std::unique_ptr<Shape> MakeBox(Vector3 size) {
  // A size of (2, -1, 0) becomes extents of (1, 0.5, 0.0001).
  return std::make_unique<Box>(glm::max(glm::abs(size) * 0.5f, kLeastExtent));
}

std::unique_ptr<Shape> MakeSphere(float radius) {
  radius = std::max(radius, kLeastExtent);
  return std::make_unique<Rounded>(std::make_unique<btSphereShape>(radius), radius, 0.0f, 0);
}

std::unique_ptr<Shape> MakeCapsule(float radius, float height, int axis) {
  radius = std::max(radius, kLeastExtent);
  const float line = height - 2 * radius;
  // A height of 5 with radius 1 leaves a line of 3. With a height of 2 or less nothing is left
  // between the balls, and a sphere does.
  if (line <= 0) return MakeSphere(radius);
  return std::make_unique<Rounded>(BulletCapsule(radius, line, axis), radius, line / 2, axis);
}

std::unique_ptr<Shape> MakeHull(std::span<const Vector3> vertices, Vector3 scale) {
  std::vector<Vector3> points(vertices.begin(), vertices.end());
  // Scaling before the hull is computed keeps its face normals right for uneven and mirroring
  // scales too.
  for (Vector3& point : points) point *= scale;
  return std::make_unique<Hull>(points);
}

std::unique_ptr<Shape> MakeSurface(std::shared_ptr<TriangleTree> triangles, Vector3 scale) {
  for (int axis = 0; axis < 3; ++axis) {
    // Keeps the sign, so mirroring survives, but stays off zero because rays are divided by the
    // scale.
    scale[axis] = std::copysign(std::max(std::abs(scale[axis]), kLeastExtent), scale[axis]);
  }
  return std::make_unique<Surface>(std::move(triangles), scale);
}

}  // namespace ostrada::physics

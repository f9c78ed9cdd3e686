#pragma once

#include <array>
#include <cstdint>

#include "platform/math.h"

/// The geometry that all four trees share.
namespace ostrada {

class IDetector;

/// How a cell divides. Children are numbered with x as the outer digit, y (octrees only) as the middle and z as the
/// inner, the lower half first. A quadtree's cells keep the full height.
struct Division {
  bool ocTree;

  int ChildCount() const { return ocTree ? 8 : 4; }

  /// On each axis, 1 for the upper half and 0 for the lower or for an undivided axis.
  glm::ivec3 Side(int child) const {
    return ocTree ? glm::ivec3(child >> 2, child >> 1 & 1, child & 1) : glm::ivec3(child >> 1, 0, child & 1);
  }
  int Child(glm::ivec3 side) const { return ocTree ? 4 * side.x + 2 * side.y + side.z : 2 * side.x + side.z; }

  Bounds ChildBox(const Bounds& cell, glm::ivec3 side) const {
    const Vector3 extents = cell.extents * 0.5f;
    const Vector3 center = cell.center + extents * Vector3(side * 2 - 1);
    if (ocTree) return {center, extents};
    return {{center.x, cell.center.y, center.z}, {extents.x, cell.extents.y, extents.z}};
  }
};

/// The clip-space out-codes of a cell's corners, numbered as `BoundsEx::Corner` numbers them.
struct TreeCullingCode {
  static TreeCullingCode Of(const Bounds& cell, const IDetector& detector);

  /// Whether all corners lie beyond one and the same clip plane.
  bool IsCulled() const;

  std::array<std::int32_t, 8> corners;
};

/// The out-codes at the corners of a cell's children. Neighbours share corners, so each is computed only once: 10 new
/// ones for a quadtree's cell, 19 for an octree's.
class CullingLattice {
 public:
  CullingLattice(const Bounds& cell, const TreeCullingCode& code, Division division, const IDetector& detector);

  TreeCullingCode OfChild(int child) const;

 private:
  Division division_;
  std::int32_t codes_[3][3][3] = {};  ///< By x, y and z: at the lowest face, the centre and the highest face.
};

/// Moves bit k of a 16-bit number to bit 2k.
constexpr std::uint32_t Part1By1(std::uint32_t n) {
  n = (n | n << 8) & 0x00FF00FF;
  n = (n | n << 4) & 0x0F0F0F0F;
  n = (n | n << 2) & 0x33333333;
  return (n | n << 1) & 0x55555555;
}

/// The key of a quadtree's cell: the bits of its column (x) and its row (z), interleaved.
constexpr std::uint32_t Morton2(std::uint32_t column, std::uint32_t row) {
  return Part1By1(row) << 1 | Part1By1(column);
}

}  // namespace ostrada

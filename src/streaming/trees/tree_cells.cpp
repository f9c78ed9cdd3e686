/*
 * Computes a detector's out-codes at the corners of tree cells, so that a walk can skip cells out
 * of view. `TreeCullingCode::Of` serves the root; below it, a `CullingLattice` made from a cell's
 * codes gives each child its own through `OfChild`, and those start the next lattice.
 */
#include "streaming/trees/tree_cells.h"

#include "streaming/detectors/bounds_ex.h"
#include "streaming/detectors/detector.h"

namespace ostrada {
namespace {

constexpr Division kCorners{.ocTree = true};

std::int32_t OutCode(const IDetector& detector, Vector3 point) {
  return detector.GetDetectedCode(point.x, point.y, point.z, true);
}

}  // namespace

TreeCullingCode TreeCullingCode::Of(const Bounds& cell, const IDetector& detector) {
  TreeCullingCode code;
  for (int i = 0; i < BoundsEx::kCornerCount; ++i) code.corners[i] = OutCode(detector, BoundsEx::Corner(cell, i));
  return code;
}

bool TreeCullingCode::IsCulled() const {
  std::int32_t shared = ~0;
  for (const std::int32_t corner : corners) shared &= corner;
  // Corners with codes 1, 3 and 5 share bit 0, so the cell is culled. Codes 1 and 2 share none, so
  // it is kept, even if no corner is in view.
  return shared != 0;
}

CullingLattice::CullingLattice(const Bounds& cell, const TreeCullingCode& code, Division division,
                               const IDetector& detector)
    : division_(division) {
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; y += division.ocTree ? 1 : 2) {
      for (int z = 0; z < 3; ++z) {
        const glm::ivec3 point(x, y, z);
        const bool is_corner = x != 1 && y != 1 && z != 1;
        codes_[x][y][z] = is_corner ? code.corners[kCorners.Child(point / 2)]
                                    : OutCode(detector, cell.center + cell.extents * Vector3(point - 1));
      }
    }
  }
}

TreeCullingCode CullingLattice::OfChild(int child) const {
  // A quadtree's child spans the full height, so its corners use y = 0 and 2, the only layers
  // filled for it.
  const glm::ivec3 span(1, division_.ocTree ? 1 : 2, 1);
  TreeCullingCode code;
  for (int i = 0; i < BoundsEx::kCornerCount; ++i) {
    const glm::ivec3 point = division_.Side(child) + kCorners.Side(i) * span;
    code.corners[i] = codes_[point.x][point.y][point.z];
  }
  return code;
}

}  // namespace ostrada

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/render_types.h"

namespace ostrada {

/// Indexed triangles in memory. Any thread.
struct MeshData {
  /// Cutting a face into triangles takes time that grows with the square of its corners, so a face may have no more
  /// than this: far more than a model's faces ever have, and cut in well under a millisecond.
  static constexpr std::size_t kMostCornersOfAFace = 256;

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  ///< Three to a triangle, clockwise as seen from its front.
  std::vector<SubMesh> sub_meshes;

  /// Reads an OBJ file, with one sub-mesh for each `usemtl` name in the order of first use. The file's space is
  /// right-handed, so x is mirrored. Normals that it leaves out are computed.
  static MeshData FromObj(std::string_view text);

  /// Gives each vertex without a normal the mean of its triangles', weighted by their areas.
  void FillMissingNormals();
};

}  // namespace ostrada

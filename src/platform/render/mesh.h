#pragma once

#include <optional>
#include <vector>

#include "platform/object.h"
#include "platform/render/formats/mesh_data.h"
#include "platform/render/gpu/gpu_objects.h"

namespace ostrada {

/// Triangles in one or more sub-meshes, from an ".obj" file or from code: set the vertices first, then the rest.
class Mesh : public Object {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data);

  const MeshData& Data() const { return data_; }

  /// Around all vertices, in the mesh's own space.
  const Bounds& LocalBounds() const { return bounds_; }

  int VertexCount() const { return static_cast<int>(data_.vertices.size()); }
  int SubMeshCount() const { return static_cast<int>(data_.sub_meshes.size()); }
  const SubMesh& GetSubMesh(int index) const;

  /// Leaving out a vertex that a triangle uses is an error.
  void SetVertices(const std::vector<Vector3>& positions);

  // Each takes one value for every vertex.
  void SetNormals(const std::vector<Vector3>& normals);
  void SetUV(const std::vector<Vector2>& uv);
  void SetColors(const std::vector<Color>& colors);

  /// Replaces one sub-mesh, or adds the next: three vertex numbers from 0 to a triangle, clockwise seen from its front.
  void SetTriangles(const std::vector<std::uint32_t>& indices, int sub_mesh = 0);

  /// Replaces everything. `margin` widens the bounds, for vertices that a shader moves.
  void SetData(MeshData data, float margin);

  void RecalculateNormals();
  void Clear();

  /// For the renderer: brings the device's copy up to date.
  const GpuGeometry& OnGpu();

 private:
  template <class Value, class Store>
  void SetEach(const std::vector<Value>& values, Store store);
  void RecalculateBounds();

  MeshData data_;
  Bounds bounds_;
  std::optional<GpuGeometry> gpu_;
  bool changed_ = true;  ///< Since the last upload.
};

}  // namespace ostrada

#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render/graphics_buffer.h"

namespace ostrada {

class Material;
class Mesh;
struct TransformSerializable;

/// Copies of one mesh that are drawn by one call. The material's shader finds each copy's object-to-world matrix in the
/// storage block "positionBuffer". The group owns its two buffers.
class InstantiateData {
 public:
  explicit InstantiateData(std::span<const TransformSerializable> placements);

  /// Uploads the placements and the draw's arguments, once the mesh is set.
  void UpdateBuffers();

  /// For this frame, by every camera that sees `bounds`. Does nothing without a mesh, a material or a placement.
  void Draw(const Bounds& bounds) const;

  const IndirectArguments& Args() const { return args; }

  Ref<Mesh> m_mesh;
  Ref<Material> m_mat;
  int subMeshIndex = 0;

 private:
  std::vector<Matrix4x4> matrix;
  std::shared_ptr<GraphicsBuffer> positionBuffer;
  std::shared_ptr<GraphicsBuffer> argsBuffer;
  IndirectArguments args;
};

}  // namespace ostrada

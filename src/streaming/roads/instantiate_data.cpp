/*
 * Turns placements into matrices once, uploads them together with the indirect arguments, and
 * draws all copies with one call. UpdateBuffers has to run again after a change of m_mesh or
 * subMeshIndex, because Draw uses the arguments last uploaded.
 */
#include "streaming/roads/instantiate_data.h"

#include <algorithm>

#include "platform/render/graphics.h"
#include "streaming/data/records.h"

namespace ostrada {

InstantiateData::InstantiateData(std::span<const TransformSerializable> placements)
    : argsBuffer(std::make_shared<GraphicsBuffer>(1, sizeof(IndirectArguments))) {
  matrix.reserve(placements.size());
  for (const auto& [position, eulerAngles, scale] : placements)
    matrix.push_back(TRS(position, Euler(eulerAngles), scale));
}

void InstantiateData::UpdateBuffers() {
  positionBuffer = std::make_shared<GraphicsBuffer>(matrix.size(), sizeof(Matrix4x4));
  if (!matrix.empty()) positionBuffer->SetData(matrix);
  // Reset first, so that a missing mesh does not keep the counts of an earlier upload.
  args = {};
  if (m_mesh && m_mesh->SubMeshCount() > 0) {
    // With 3 submeshes, an index of 5 becomes 2 and -1 becomes 0.
    subMeshIndex = std::clamp(subMeshIndex, 0, m_mesh->SubMeshCount() - 1);
    const SubMesh& part = m_mesh->GetSubMesh(subMeshIndex);
    args = {.index_count = part.index_count,
            .instance_count = static_cast<std::uint32_t>(matrix.size()),
            .first_index = part.first_index};
  }
  argsBuffer->SetData(std::span(&args, 1));
}

void InstantiateData::Draw(const Bounds& bounds) const {
  if (!m_mesh || !m_mat || args.instance_count == 0) return;
  static const PropertyId kPositionBuffer("positionBuffer");
  IndirectDraw draw{.mesh = m_mesh, .material = m_mat, .arguments = argsBuffer, .bounds = bounds};
  draw.values.Set(kPositionBuffer, positionBuffer);  // not on the material, which other groups may share
  Graphics::DrawIndirect(std::move(draw));
}

}  // namespace ostrada

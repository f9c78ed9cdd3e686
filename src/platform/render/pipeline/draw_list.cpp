/*
 * Turns renderers and indirect draws into items with a sort key, leaving out those without a mesh,
 * material or shader. The queue leads the key, so sorting puts the opaque items first, which the
 * split by their count relies on.
 */
#include "platform/render/pipeline/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace ostrada {

void DrawList::Add(const Renderer& renderer) {
  Mesh* mesh = renderer.CurrentMesh();
  if (!mesh || mesh->SubMeshCount() == 0) return;
  const Matrix4x4& placement = renderer.Node().LocalToWorld();
  const Vector3 center = placement * Vector4(mesh->LocalBounds().center, 1);
  int number = 0;
  for (const Ref<Material>& material : renderer.SharedMaterials()) {
    // Materials beyond the last part draw that part again: three materials on two parts draw parts
    // 0, 1 and 1.
    Add({mesh, material.Get(), &placement, mesh->GetSubMesh(std::min(number++, mesh->SubMeshCount() - 1))}, center);
  }
}

void DrawList::Add(const IndirectDraw& draw) {
  Add({.mesh = draw.mesh.Get(), .material = draw.material.Get(), .indirect = &draw}, draw.bounds.center);
}

void DrawList::Add(DrawItem item, Vector3 center) {
  if (!item.mesh || !item.material || !item.material->GetShader()) return;
  const int queue = item.material->Queue();
  float distance = -(world_to_camera_ * Vector4(center, 1)).z;
  if (std::isnan(distance)) distance = 0;  // It would break the sort.
  if (queue <= RenderQueue::kLastOpaque) {
    item.order = {queue, item.material->GetShader()->Serial(), item.material->Serial(), distance};
    ++opaque_count_;
  } else {
    // The negated distance puts far things first: 8 and 2 become -8 and -2.
    item.order = {queue, 0, 0, -distance};
  }
  items_.push_back(item);
}

void DrawList::Sort() { std::ranges::stable_sort(items_, {}, &DrawItem::order); }

}  // namespace ostrada

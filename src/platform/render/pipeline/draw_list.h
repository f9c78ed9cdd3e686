#pragma once

#include <span>
#include <tuple>
#include <vector>

#include "platform/render/graphics.h"

namespace ostrada {

class Renderer;

/// One part of a mesh with one material. It points into the scene, so no game code may run while it exists.
struct DrawItem {
  Mesh* mesh;
  const Material* material;
  const Matrix4x4* placement = nullptr;
  SubMesh part;
  const IndirectDraw* indirect = nullptr;                      ///< In place of a placement and a part.
  std::tuple<int, std::uint64_t, std::uint64_t, float> order;  ///< Queue, shader, material and distance.
};

/// What one camera draws, in the order to draw it. Opaque things go by shader and material, so that the device changes
/// state seldom, and then from near to far, so that hidden pixels are not shaded. Transparent ones go from far to near.
class DrawList {
 public:
  explicit DrawList(const Matrix4x4& world_to_camera) : world_to_camera_(world_to_camera) {}

  void Add(const Renderer& renderer);
  void Add(const IndirectDraw& draw);

  /// Call it once all are added.
  void Sort();

  // A camera draws these, and then those.
  std::span<const DrawItem> Opaque() const { return std::span(items_).first(opaque_count_); }
  std::span<const DrawItem> Transparent() const { return std::span(items_).subspan(opaque_count_); }

 private:
  void Add(DrawItem item, Vector3 center);

  Matrix4x4 world_to_camera_;
  std::vector<DrawItem> items_;
  std::size_t opaque_count_ = 0;
};

}  // namespace ostrada

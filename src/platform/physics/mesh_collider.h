#pragma once

#include "platform/physics/collider.h"

namespace ostrada {

class Mesh;

/// A mesh's triangles as a surface, which rays hit only from the front. When it is `Convex`, or carried by a rigid
/// body, it is the solid hull around them instead.
class MeshCollider final : public Collider {
 public:
  /// Without a mesh of its own, it takes that of the `MeshFilter` beside it.
  void Awake() override;

  /// A change to the mesh takes effect when the mesh is set again.
  const Ref<Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(Ref<Mesh> mesh);

  bool Convex() const { return convex_; }
  void SetConvex(bool convex) { Change(convex_, convex); }

  Bounds WorldBounds() const override;

 private:
  std::unique_ptr<physics::Shape> MakeShape(Vector3 scale, bool is_carried) override;

  Ref<Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace ostrada

/*
 * Gives a mesh collider its shape: a hull when it is convex or carried by a body, otherwise a
 * surface over a triangle tree. Trees are shared between colliders of the same mesh through one
 * `TriangleTrees` cache, which holds them weakly and so keeps none alive by itself.
 */
#include "platform/physics/mesh_collider.h"

#include <unordered_map>

#include "platform/describe.h"
#include "platform/physics/simulation/shape.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

/// A streamed world has many copies of few road pieces, and a search tree is slow to build.
class TriangleTrees {
 public:
  std::shared_ptr<physics::TriangleTree> For(const Mesh& mesh, std::span<const Vector3> vertices) {
    std::shared_ptr<physics::TriangleTree> tree = trees_[&mesh].lock();
    // The key is only an address, so the content is compared too: the mesh may have changed since,
    // or another may now lie at that address.
    if (tree && physics::IsMadeOf(*tree, vertices, mesh.Data().indices)) return tree;
    // This also removes the entry that the lookup above has just added or found expired, so the
    // new tree is stored by key again below.
    std::erase_if(trees_, [](const auto& entry) { return entry.second.expired(); });
    tree = physics::MakeTriangleTree(vertices, mesh.Data().indices);
    trees_[&mesh] = tree;
    return tree;
  }

 private:
  std::unordered_map<const Mesh*, std::weak_ptr<physics::TriangleTree>> trees_;
};

}  // namespace

void MeshCollider::Awake() {
  if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>(); filter && !mesh_) mesh_ = filter->sharedMesh;
}

// Does not go through `Change`, which would skip an equal value: setting the same mesh again must
// rebuild, to take in its changed vertices.
void MeshCollider::SetSharedMesh(Ref<Mesh> mesh) {
  mesh_ = std::move(mesh);
  Rebuild();
}

Bounds MeshCollider::WorldBounds() const {
  const Bounds local = mesh_ ? mesh_->LocalBounds() : Bounds();
  return Bounds{local.center + Center(), local.extents}.Transformed(Node().LocalToWorld());
}

std::unique_ptr<physics::Shape> MeshCollider::MakeShape(Vector3 scale, bool is_carried) {
  if (!mesh_ || mesh_->Data().indices.empty()) return nullptr;
  std::vector<Vector3> vertices;
  vertices.reserve(mesh_->Data().vertices.size());
  for (const Vertex& vertex : mesh_->Data().vertices) {
    // A single vertex that is not finite keeps the whole mesh out of the simulation.
    if (!IsFinite(vertex.position)) return nullptr;
    vertices.push_back(vertex.position);
  }
  if (convex_ || is_carried) return physics::MakeHull(vertices, scale);
  // The tree is built from unscaled vertices and the scale is passed beside it, so copies of
  // different sizes can share one tree.
  return physics::MakeSurface(Singleton<TriangleTrees>().For(*mesh_, vertices), scale);
}

void Describe(TypeBuilder<MeshCollider>& type) {
  type.About(
          "A mesh's triangles as a surface that rays hit from the front only; convex, or on a rigid body, the hull around them.")
      .Base<Collider>()
      .Field("sharedMesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh)
      .Note(
          "Without one of its own it takes the MeshFilter's beside it. A change to the mesh counts once it is set again.")
      .Field("convex", &MeshCollider::Convex, &MeshCollider::SetConvex);
}
OSTRADA_REGISTER_ENGINE(MeshCollider);

}  // namespace ostrada

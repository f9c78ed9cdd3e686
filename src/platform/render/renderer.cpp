/*
 * Looks after the materials and the mesh of a renderer, and has the render system know it just
 * while it is enabled. `materials_` is what it uses, shared or not, and `copies_` remembers which
 * of those were cloned for it. Every change of the list goes through `SetSharedMaterials` or
 * `MakeOwn`, which keep the two in step.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/describe.h"
#include "platform/render/pipeline/render_system.h"
#include "platform/singleton.h"

namespace ostrada {

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
  materials_ = std::move(materials);
  // A copy that is handed back in stays known as this renderer's own. One that is left out is
  // forgotten, so if it is set again later it counts as shared and gets cloned on the next
  // `OwnMaterials`.
  std::erase_if(copies_, [this](const Ref<Material>& copy) { return !std::ranges::count(materials_, copy); });
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
  // Works on a copy of the list so that the change passes through `SetSharedMaterials`, which also
  // forgets a replaced clone. Materials after the first stay, and an empty list gains its first
  // entry.
  std::vector<Ref<Material>> materials = materials_;
  (materials.empty() ? materials.emplace_back() : materials[0]) = std::move(material);
  SetSharedMaterials(std::move(materials));
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
  // Each slot is cloned by itself: a list of A and A becomes two separate copies. A second call
  // finds both in `copies_` and clones nothing.
  for (Ref<Material>& material : materials_) MakeOwn(material);
  return materials_;
}

Ref<Material> Renderer::OwnMaterial() {
  // Clones the first slot only; the others stay shared.
  if (!materials_.empty()) MakeOwn(materials_[0]);
  return SharedMaterial();
}

Bounds Renderer::WorldBounds() const {
  // With no mesh it is the default box, placed by the node.
  const Mesh* mesh = CurrentMesh();
  return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(Node().LocalToWorld());
}

void Renderer::OnEnable() { Singleton<RenderSystem>().Add(*this); }

void Renderer::OnDisable() { Singleton<RenderSystem>().Remove(*this); }

void Renderer::MakeOwn(Ref<Material>& material) {
  if (material && !std::ranges::count(copies_, material)) material = copies_.emplace_back(material->Clone());
}

Mesh* MeshRenderer::CurrentMesh() const {
  // Searched for until one is found and then kept. The mesh is still read through the filter at
  // each call, so a new `sharedMesh` takes effect at once.
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->sharedMesh.Get() : nullptr;
}

void Describe(TypeBuilder<Renderer>& type) {
  type.About("Has cameras draw a mesh at its object's node, each sub-mesh with the material of the same number.")
      .Base<Behaviour>()
      .Field("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials)
      .Note(
          "Changing one of these changes it for all who use it. Materials beyond the sub-meshes draw the last again; those that a scene or template lists are dropped, with a warning.")
      .Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
      .Note("The first of sharedMaterials.")
      .Property("materials", &Renderer::OwnMaterials, &Renderer::SetSharedMaterials)
      .Note("Reading it, or material, first replaces the materials by copies that only this renderer uses, once.")
      .Property("material", &Renderer::OwnMaterial, &Renderer::SetSharedMaterial)
      .Note("The first of materials.")
      .ReadOnly("bounds", &Renderer::WorldBounds)
      .Note("Around the mesh, in the world.")
      .ReadOnly("isVisible", &Renderer::IsVisible)
      .Note("Whether any camera saw its box when the cameras last drew.");
}
OSTRADA_REGISTER_ENGINE(Renderer);

void Describe(TypeBuilder<MeshFilter>& type) {
  type.About("Holds the mesh that the MeshRenderer beside it draws.")
      .Base<Component>()
      .Field("sharedMesh", &MeshFilter::sharedMesh);
}
OSTRADA_REGISTER_ENGINE(MeshFilter);

void Describe(TypeBuilder<MeshRenderer>& type) {
  type.About("Draws the mesh of the MeshFilter beside it.").Base<Renderer>();
}
OSTRADA_REGISTER_ENGINE(MeshRenderer);

}  // namespace ostrada

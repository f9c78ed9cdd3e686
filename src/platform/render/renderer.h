#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace ostrada {

class Camera;

/// For a behaviour beside a renderer. The calls are also made in a run that draws nothing.
class RendererListener {
 public:
  /// A camera sees the renderer's box, after a frame in which none did; and the reverse.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  /// For each camera that sees it, before that camera draws anything. It may have other cameras render.
  virtual void OnWillRenderObject(Camera& /*camera*/) {}

 protected:
  ~RendererListener() = default;
};

/// Has cameras draw a mesh at its object's node: each sub-mesh with the material of the same number, and the last one
/// again with any further materials. A scene or template file lists no further ones: they are dropped as it is read.
class Renderer : public Behaviour {
 public:
  /// Changing one of these changes it for all who use it.
  const std::vector<Ref<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<Ref<Material>> materials);
  Ref<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(Ref<Material> material);

  /// These first replace the materials by copies that only this renderer uses, once.
  const std::vector<Ref<Material>>& OwnMaterials();
  Ref<Material> OwnMaterial();

  /// Around the mesh, in the world.
  Bounds WorldBounds() const;

  /// Whether any camera saw its box when the cameras last rendered.
  bool IsVisible() const { return visible_ && IsActiveAndEnabled(); }

  /// What it draws; null for nothing.
  virtual Mesh* CurrentMesh() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;

  void MakeOwn(Ref<Material>& material);

  std::vector<Ref<Material>> materials_;
  std::vector<Ref<Material>> copies_;  ///< Those of `materials_` that were made for this renderer.
  std::size_t place_ = 0;              ///< In the render system's list, while it is enabled.
  bool visible_ = false;
  bool seen_ = false;  ///< By any camera since visibility was last settled.
};

/// Holds the mesh for the `MeshRenderer` beside it.
class MeshFilter : public Component {
 public:
  Ref<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
 public:
  Mesh* CurrentMesh() const override;

 private:
  mutable Ref<MeshFilter> filter_;
};

}  // namespace ostrada

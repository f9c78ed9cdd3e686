#pragma once

#include "platform/render/camera.h"
#include "platform/render/cubemap.h"
#include "platform/render/renderer.h"

namespace ostrada {

/// On a car's body: keeps its surroundings in the "_CubeMap" of its own material. That takes six large pictures for
/// each camera that sees the car; `Shader_FanShe` is the cheap way.
class CarReflection : public Behaviour, public RendererListener {
 public:
  void Awake() override;
  void OnWillRenderObject(Camera& camera) override;

 private:
  Ref<Camera> m_camera;
  Ref<Cubemap> cubemap;
  Ref<MeshRenderer> m_renderer;
};

/// The same ten times a second, with a camera and a cubemap that the scene gives it.
class Shader_FanShe : public Behaviour {
 public:
  Ref<Cubemap> cubeMap;
  Ref<Camera> cam;

  void Start() override;

 private:
  void change();

  Ref<Material> curmat;
};

}  // namespace ostrada

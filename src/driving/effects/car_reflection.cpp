/*
 * Two ways to put a car's surroundings into the "_CubeMap" of its material. CarReflection makes
 * its own camera and cubemap and renders whenever a camera is about to draw the body, while
 * Shader_FanShe renders on a timer with what the scene supplies.
 */
#include "driving/effects/car_reflection.h"

#include "driving/effects/exclusive_scope.h"
#include "platform/describe.h"

namespace ostrada {
namespace {

constexpr int kFaceSize = 1024;

/// The road is about a tenth of a unit below the middle of a car.
constexpr float kNearPlane = 0.02f;

// In seconds.
constexpr double kFirstChange = 1;
constexpr double kChangeInterval = 0.1;

const PropertyId kCubeMap("_CubeMap");

}  // namespace

void CarReflection::Awake() {
  m_renderer = Owner().RequireComponent<MeshRenderer>();
  cubemap = Make<Cubemap>(kFaceSize, true);

  // The camera hangs below the car's own node, so it moves along with the body.
  const Ref<GameObject> object = GameObject::New("car_ref");
  object->Node().SetParent(Node(), false);
  m_camera = object->AddComponent<Camera>();
  m_camera->SetEnabled(false);  // Or it would draw on the screen too.
  m_camera->clearFlags = CameraClearFlags::Skybox;
  m_camera->nearClipPlane = kNearPlane;
}

void CarReflection::OnWillRenderObject(Camera& /*camera*/) {
  // Rendering the cubemap can bring this same call to another reflecting car, or to this one. The
  // scope turns such a nested call away at the next line, so the renders do not go on without end.
  const ExclusiveScope<CarReflection> scope;
  if (!scope.IsEntered() || !m_camera || !m_renderer) return;

  m_renderer->SetEnabled(false);  // The body is no part of its own surroundings.
  m_camera->RenderToCubemap(*cubemap);
  // Has to follow directly, as the camera that caused this call is about to draw the body.
  m_renderer->SetEnabled(true);

  const Ref<Material> material = m_renderer->OwnMaterial();
  if (material && material->HasProperty(kCubeMap)) material->SetTexture(kCubeMap, cubemap);
}

void Shader_FanShe::Start() {
  // The first picture comes after 1 second, the next at 1.1 and 1.2, so the material below is in
  // place before change first runs.
  CallRepeating(kFirstChange, kChangeInterval, [this] { change(); });
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) curmat = renderer->OwnMaterial();
  if (!curmat) Log::Info("cw");
}

void Shader_FanShe::change() {
  // The cubemap is rendered even without a material; only the handing over is left out then.
  cam->RenderToCubemap(*cubeMap);
  if (curmat) curmat->SetTexture(kCubeMap, cubeMap);
}

void Describe(TypeBuilder<CarReflection>& type) {
  type.About(
          "On a car's body: keeps its surroundings in the \"_CubeMap\" of its own material, which costs six pictures for each camera that sees it.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(CarReflection);

void Describe(TypeBuilder<Shader_FanShe>& type) {
  type.About(
          "The cheap car reflection: renders the surroundings into a cubemap ten times a second, with a camera and a cubemap that the scene gives it.")
      .Base<Behaviour>()
      .Field("cubeMap", &Shader_FanShe::cubeMap)
      .Field("cam", &Shader_FanShe::cam);
}
OSTRADA_REGISTER(Shader_FanShe);

}  // namespace ostrada

/*
 * Draws a mirror image with a second camera and hands it to the mirror's material as a texture.
 * Start finds the main camera and the material, then creates the second camera and the textures;
 * OnDisable gives these up and a later OnEnable makes new ones. Whenever the object is about to be
 * drawn, the main camera's settings are copied, the scene is rendered through a view reflected
 * about the object's plane, and the material is updated last, so that it gets the picture just
 * made.
 */
#include "driving/effects/planar_reflection.h"

#include <glm/gtc/matrix_access.hpp>

#include "driving/effects/exclusive_scope.h"
#include "platform/describe.h"
#include "platform/render/graphics.h"
#include "platform/render/render_settings.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

constexpr int kMirrorLayer = 4;
constexpr int kDepthBits = 16;

const PropertyId reflectionTexString("_ReflectionTex");
const PropertyId reflectionTexRString("_ReflectionTexRight");
const PropertyId reflectionAlphaString("_RefAlpha");
constexpr const char* blurString = "BLUR";
constexpr const char* vrString = "VRon";

/// Names the reflection cameras' objects.
struct InstanceNumbers {
  int last = 0;
};

// The plane as (normal, d), so that its dot product with (p, 1) is the signed distance of p, given
// a normal of length 1. Point (0, 2, 0) with normal (0, 1, 0) gives (0, 1, 0, -2), and a point at
// height 5 is then at distance 3.
Vector4 PlaneThrough(Vector3 point, Vector3 normal) { return {normal, -glm::dot(normal, point)}; }

// Moves a point back along the normal by twice its distance from the plane, which must have a unit
// normal. For the plane (0, 1, 0, -2), height 5 becomes 5 - 2 * 3 = -1, and a point at height 2
// stays where it is.
Matrix4x4 ReflectionAbout(const Vector4& plane) {
  return Matrix4x4(1) - 2.0f * glm::outerProduct(Vector4(Vector3(plane), 0), plane);
}

/// Moves the near plane onto `plane`, given in the camera's space, so that nothing behind the mirror is drawn.
Matrix4x4 WithNearPlane(const Matrix4x4& projection, const Vector4& plane) {
  // The far-plane corner on the side that the plane leans to, in camera space. Scaling the plane
  // to give 2 there makes the new depth 2 - 1 = 1 at that corner, still the far limit, while
  // points on the plane itself get depth -w, the near limit of a -1 to 1 depth range.
  const Vector4 far_corner = glm::inverse(projection) * Vector4(glm::sign(Vector2(plane)), 1, 1);
  const Vector4 oblique = plane * (2 / glm::dot(plane, far_corner));
  return glm::row(projection, 2, oblique - glm::row(projection, 3));
}

}  // namespace

void PlanarReflection::Start() {
  const Ref<GameObject> main = GameObject::FindWithTag(Camera::kMainTag);
  if (!main) throw Error("{} needs an object tagged \"{}\"", ToString(), Camera::kMainTag);
  material = Owner().RequireComponent<Renderer>()->SharedMaterial();
  if (!material) throw Error("{} needs a material", ToString());
  cam = main->RequireComponent<Camera>();
  // This is a setting of the shared render settings, so it reaches beyond this mirror.
  Singleton<RenderSettings>().pixelLightCount = 0;
  CreateCameraAndTextures();
}

void PlanarReflection::OnEnable() {
  // Before Start there is no main camera to copy from; Start then does the creation itself.
  if (cam) CreateCameraAndTextures();
}

void PlanarReflection::OnDisable() {
  if (reflectionCamera) Destroy(reflectionCamera->Owner());
  Destroy(reflectionTexture);
  Destroy(reflectionTextureRight);
  reflectionCamera = nullptr;
  reflectionTexture = reflectionTextureRight = nullptr;
}

void PlanarReflection::CreateCameraAndTextures() {
  reflectionTexture = Make<RenderTexture>(ReflectionTexResolution, ReflectionTexResolution, kDepthBits);
  reflectionTextureRight = Make<RenderTexture>(ReflectionTexResolution, ReflectionTexResolution, kDepthBits);

  reflectionCamera = NewPersistent<Camera>(std::to_string(++Singleton<InstanceNumbers>().last));
  // It draws only when RenderEye calls Render, once its matrices and target are set.
  reflectionCamera->SetEnabled(false);
  reflectionCamera->Node().SetPositionAndRotation(Node().Position(), Node().Rotation());
  // Clears bit 4 whatever the mask says: the default -1, all layers, becomes -17, all but layer 4.
  // This keeps objects on that layer out of the reflection.
  reflectionCamera->cullingMask = LayersToReflect & ~(1 << kMirrorLayer);

  const Ref<Skybox> sky = reflectionCamera->Owner().AddComponent<Skybox>();
  if (cam->clearFlags != CameraClearFlags::Skybox) return;
  if (const Ref<Skybox> main_sky = cam->GetComponent<Skybox>()) sky->material = main_sky->material;
  sky->SetEnabled(sky->material != nullptr);
}

// Rendering the reflection can itself bring a mirror to be drawn and so call this again; the
// scope, entered once at a time, ends that recursion. The camera passed in is ignored: the picture
// is made for the main camera's view.
void PlanarReflection::OnWillRenderObject(Camera& /*camera*/) {
  const ExclusiveScope<PlanarReflection> scope;
  if (!scope.IsEntered() || !reflectionCamera || !cam || !material) return;
  CopyCameraSettings();
  RenderReflection();
  UpdateMaterial();
}

void PlanarReflection::CopyCameraSettings() const {
  Camera& copy = *reflectionCamera;
  copy.clearFlags = cam->clearFlags;
  copy.backgroundColor = cam->backgroundColor;
  copy.farClipPlane = cam->farClipPlane;
  copy.nearClipPlane = cam->nearClipPlane;
  copy.orthographic = cam->orthographic;
  copy.fieldOfView = cam->fieldOfView;
  copy.SetAspect(cam->Aspect());
  copy.orthographicSize = cam->orthographicSize;
}

void PlanarReflection::RenderReflection() const {
  const Vector3 normal = Node().Up();
  const Vector3 on_mirror = Node().Position() + normal * Offset;
  const Matrix4x4 reflection = ReflectionAbout(PlaneThrough(on_mirror, normal));
  const Matrix4x4 world_to_camera = cam->WorldToCameraMatrix() * reflection;
  // The reflection leaves a point on the mirror in place but turns the normal round, so the
  // plane's positive side is where the mirrored scene lies, which is the side that WithNearPlane
  // keeps.
  const Vector4 clip_plane =
      PlaneThrough(world_to_camera * Vector4(on_mirror, 1), Normalized(world_to_camera * Vector4(normal, 0)));

  Transform& eye = reflectionCamera->Node();
  const Vector3 old_position = cam->Node().Position(), angles = cam->Node().EulerAngles();
  reflectionCamera->SetWorldToCameraMatrix(world_to_camera);
  eye.SetPositionAndRotation(MultiplyPoint(reflection, old_position), Euler({0, angles.y, angles.z}));
  if (VR) {
    RenderEye(cam->StereoProjectionMatrix(StereoEye::Left), clip_plane, reflectionTexture);
    RenderEye(cam->StereoProjectionMatrix(StereoEye::Right), clip_plane, reflectionTextureRight);
  } else {
    RenderEye(cam->ProjectionMatrix(), clip_plane, reflectionTexture);
  }
  eye.SetPosition(old_position);
}

void PlanarReflection::RenderEye(const Matrix4x4& projection, const Vector4& clip_plane,
                                 const Ref<RenderTexture>& target) const {
  if (!reflectionCamera || !target) return;  // What the first eye saw may have switched this off.
  reflectionCamera->SetProjectionMatrix(WithNearPlane(projection, clip_plane));
  reflectionCamera->targetTexture = target;
  // A reflection reverses the winding of triangles, so without this the back faces would be drawn
  // instead of the front ones. The setting is global and must be put back before anything else is
  // drawn.
  Graphics::SetInvertCulling(true);
  Guard([this] { reflectionCamera->Render(); });
  Graphics::SetInvertCulling(false);
}

void PlanarReflection::UpdateMaterial() const {
  material->SetKeyword(vrString, VR);
  material->SetTexture(reflectionTexString, reflectionTexture);
  material->SetFloat(reflectionAlphaString, ReflectionAlpha);
  // Without VR nothing is rendered into the right texture, so the material is not given it.
  if (VR) material->SetTexture(reflectionTexRString, reflectionTextureRight);
  material->SetKeyword(blurString, BlurredReflection);
}

void Describe(TypeBuilder<PlanarReflection>& type) {
  type.About(
          "On a flat object that faces along its up direction: draws what the main camera would see in it as a mirror, for the object's first shared material.")
      .Base<Behaviour>()
      .Field("VR", &PlanarReflection::VR)
      .Note("One reflection for each eye.")
      .Field("ReflectionTexResolution", &PlanarReflection::ReflectionTexResolution)
      .Note("The side of the square textures, in pixels.")
      .Field("Offset", &PlanarReflection::Offset)
      .Note("Of the mirror's plane, along the object's up direction.")
      .Field("ReflectionAlpha", &PlanarReflection::ReflectionAlpha)
      .Field("BlurredReflection", &PlanarReflection::BlurredReflection)
      .Field("LayersToReflect", &PlanarReflection::LayersToReflect)
      .Note("A layer mask; layer {}, the mirrors' own, is always left out.", kMirrorLayer);
}
OSTRADA_REGISTER(PlanarReflection);

}  // namespace ostrada

/*
 * Turns a node's pose and a few lens fields into the matrices and point conversions of a view, and
 * leaves the drawing itself to the render system. The conversions form a chain from world to
 * camera space, viewport and screen pixels, and back again. Each call works its result out anew
 * from the fields, the node and the target, except that a matrix or an aspect that was set stands
 * in for the computed one until it is reset. Enabling a camera puts it on the render system's
 * list, which `Main` searches, and disabling takes it off.
 */
#include "platform/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/describe.h"
#include "platform/render/cubemap.h"
#include "platform/render/pipeline/render_system.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {

Ref<Camera> Camera::Main() {
  for (Camera* camera : Singleton<RenderSystem>().cameras) {
    // The list's order decides between several tagged cameras.
    if (camera->Owner().Tag() == kMainTag) return camera;
  }
  return nullptr;
}

// `rect` is a share of the target, so the pixels change with the target's size: {0.5, 0, 0.5, 1}
// on 1920 x 1080 asks for the right half, from x = 960 and 960 wide.
PixelRect Camera::Viewport() const {
  const int width = Target().Width(), height = Target().Height();
  const Rect pixels{rect.x * width, rect.y * height, rect.width * width, rect.height * height};
  return PixelRect::Covered(pixels, {0, 0, width, height});
}

float Camera::Aspect() const {
  if (aspect_) return *aspect_;
  const PixelRect viewport = Viewport();
  // An empty viewport has no ratio; 1 spares the projection a division by zero. The cast keeps the
  // fraction: 1920 x 1080 gives 1.78, not 1.
  return viewport.IsEmpty() ? 1 : static_cast<float>(viewport.width) / viewport.height;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  if (world_to_camera_) return *world_to_camera_;
  // The node looks along its positive z and the camera's space along negative z, hence the flip: a
  // point 5 units ahead gets z = -5. The node's scale is left out, so that distances in the view
  // stay world units.
  return glm::inverse(TRS(Node().Position(), Node().Rotation(), {1, 1, -1}));
}

Matrix4x4 Camera::ProjectionMatrix() const {
  if (projection_) return *projection_;
  // Half the view's height, for a perspective view as measured on the near plane: the defaults
  // give 0.3 * tan(30 degrees), about 0.173. Both projections map depth to -1 at the near plane
  // and 1 at the far one, and `ViewportToWorldPoint` counts on that range.
  const float top = orthographic ? orthographicSize : nearClipPlane * std::tan(glm::radians(fieldOfView) / 2);
  const float right = top * Aspect();
  return orthographic ? glm::orthoRH_NO(-right, right, -top, top, nearClipPlane, farClipPlane)
                      : glm::frustumRH_NO(-right, right, -top, top, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::StereoProjectionMatrix(StereoEye eye) const {
  constexpr float kEyeDistance = 0.02f, kMeetingDistance = 10;
  const float shift = (eye == StereoEye::Left ? kEyeDistance : -kEyeDistance) / 2;
  Matrix4x4 shear(1);
  // Together the two entries turn x into x + shift + z * shift / 10. For the left eye shift is
  // 0.01, and at z = -10 the terms cancel, so both eyes see that distance at the same place.
  // Nearer things move right for the left eye and further ones move left; the right eye has the
  // opposite signs.
  shear[3].x = shift;
  shear[2].x = shift / kMeetingDistance;
  return ProjectionMatrix() * shear;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector4 seen = WorldToCameraMatrix() * Vector4(world, 1);
  const Vector4 clip = ProjectionMatrix() * seen;
  if (clip.w == 0) return {0, 0, 0};  // Level with the eye: it has no place in the view.
  // Division by w gives -1 to 1 across the view, which becomes 0 to 1. The z comes from camera
  // space, not from clip space, so it stays a plain distance. It is negative behind the camera,
  // where a perspective view also mirrors x and y.
  return {Vector2(clip) / clip.w * 0.5f + 0.5f, -seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  // All that is seen at one place in the view lies on a line. Two of its points give the one at the wanted distance.
  const Matrix4x4 unproject = glm::inverse(ProjectionMatrix());
  const Vector2 place = Vector2(viewport) * 2.0f - 1.0f;
  const Vector3 nearer = MultiplyPoint(unproject, {place, -1}), further = MultiplyPoint(unproject, {place, 0});
  // The factor may lie far outside 0 to 1, as the line is extended. With the default planes the
  // two points are at z = -0.3 and about -0.6, so a wanted distance of 10 gives (-10 + 0.3) /
  // (-0.6 + 0.3), about 32.
  const Vector3 seen = nearer + (further - nearer) * ((-viewport.z - nearer.z) / (further.z - nearer.z));
  return CameraToWorldMatrix() * Vector4(seen, 1);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const PixelRect pixels = Viewport();
  // The viewport's corner is added because screen points count from the target's corner: in a view
  // that starts at x = 960 and is 960 wide, 0.5 becomes 1440.
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const PixelRect pixels = Viewport();
  // There is nothing to divide by in an empty view; the distance is still passed on.
  if (pixels.IsEmpty()) return {0, 0, screen.z};
  return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  // Both points share x and y and differ in depth alone, so their difference is the direction.
  // This also holds for an orthographic view, where the rays are parallel and only the origin
  // moves. The two planes must differ, or there is no direction.
  const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  return {origin, Normalized(ScreenToWorldPoint({screen.x, screen.y, farClipPlane}) - origin)};
}

void Camera::Render() {
  RenderOnce([&] { Singleton<RenderSystem>().Render(*this); });
}

void Camera::RenderToCubemap(Cubemap& cubemap) {
  RenderOnce([&] { Singleton<RenderSystem>().Render(*this, cubemap); });
}

void Camera::RenderOnce(const std::function<void()>& render) {
  // One flag serves `Render` and `RenderToCubemap`, so neither can start inside the other for the
  // same camera. Another camera may still be rendered from there. The error comes before the flag
  // is touched, which leaves the outer rendering marked as running.
  if (rendering_) throw Error("{} is asked to render while it is rendering", ToString());
  rendering_ = true;
  Guard(render);
  rendering_ = false;
}

RenderTexture& Camera::Target() const { return targetTexture ? *targetTexture : Singleton<Display>().Picture(); }

// A camera that is disabled and enabled again joins at the end, which can change what `Main`
// finds.
void Camera::OnEnable() { Singleton<RenderSystem>().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Singleton<RenderSystem>().cameras, this); }

void Describe(TypeBuilder<CameraClearFlags>& type) {
  type.About("What a camera clears its part of the picture to before it draws.")
      .Constant("Skybox", CameraClearFlags::Skybox)
      .Note("As SolidColor where there is no skybox material.")
      .Constant("SolidColor", CameraClearFlags::SolidColor)
      .Constant("Depth", CameraClearFlags::Depth)
      .Note("Keeps the colours that earlier cameras drew.")
      .Constant("Nothing", CameraClearFlags::Nothing);
}
OSTRADA_REGISTER_ENGINE(CameraClearFlags);

// The plain fields are bound directly, so a script's change shows in the next matrix that is
// computed. It has no effect on a matrix while that one is set by hand.
void Describe(TypeBuilder<Camera>& type) {
  type.About(
          "Draws what lies along its node's forward direction, every frame while it is enabled, to the screen or a texture.")
      .Base<Behaviour>()
      .StaticProperty("main", Camera::Main)
      .Note("The first enabled camera whose object has the tag \"MainCamera\".")
      .Field("depth", &Camera::depth)
      .Note("Cameras draw by rising depth; those that draw into a texture go before all others.")
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Note("A bit for each layer that it draws; -1 for all.")
      .Field("rect", &Camera::rect)
      .Note("The part of its target that it draws into, from 0 to 1 across it.")
      .Field("targetTexture", &Camera::targetTexture)
      .Note("nil for the screen.")
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Note("Half the height of the view, in world units.")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Note("In degrees, from the bottom of the view to its top.")
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Note("In world units in front of the camera, as farClipPlane is.")
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("useOcclusionCulling", &Camera::useOcclusionCulling)
      .Note("Kept, but cameras cull by their view volume alone.")
      .ReadOnly("pixelWidth", [](const Camera& self) { return self.Viewport().width; })
      .Note("Of its part of the target, in pixels, as pixelHeight is.")
      .ReadOnly("pixelHeight", [](const Camera& self) { return self.Viewport().height; })
      .Property("aspect", &Camera::Aspect, &Camera::SetAspect)
      .Note("Width over height; it follows the view until set, and again after ResetAspect.")
      .Property("worldToCameraMatrix", &Camera::WorldToCameraMatrix, &Camera::SetWorldToCameraMatrix)
      .Note("The camera's space looks along negative z. It follows the node until set, and again after the reset.")
      .Property("projectionMatrix", &Camera::ProjectionMatrix, &Camera::SetProjectionMatrix)
      .Note("It follows the fields until set, and again after ResetProjectionMatrix.")
      .ReadOnly("cameraToWorldMatrix", &Camera::CameraToWorldMatrix)
      .Method("ResetAspect", &Camera::ResetAspect)
      .Method("ResetWorldToCameraMatrix", &Camera::ResetWorldToCameraMatrix)
      .Method("ResetProjectionMatrix", &Camera::ResetProjectionMatrix)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Parameters("point")
      .Note("x and y from 0 to 1 across the view; z is the distance in front of the camera, in world units.")
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Parameters("point")
      .Note("The reverse of WorldToViewportPoint.")
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Parameters("point")
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Parameters("point")
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Parameters("point")
      .Note("x and y in pixels from the target's lower left corner; z is the distance in front, in world units.")
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Parameters("point")
      .Note("The reverse of WorldToScreenPoint.")
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
      .Parameters("point")
      .Note("From the near plane into the view, through a point in pixels; its z is not used.")
      .Method("Render", &Camera::Render)
      .Note("Draws now, also when disabled. Inside its own drawing it raises.")
      .Method("RenderToCubemap", &Camera::RenderToCubemap)
      .Parameters("cubemap")
      .Note("Draws all around its node, along the world's axes, without listeners or image effects.");
}
OSTRADA_REGISTER_ENGINE(Camera);

}  // namespace ostrada

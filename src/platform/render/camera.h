#pragma once

#include <optional>

#include "platform/render/render_texture.h"
#include "platform/scene.h"

namespace ostrada {

enum class CameraClearFlags {
  SolidColor = 2,
  Depth = 3,  ///< Keeps the colours that earlier cameras drew.
  Nothing = 4,
};

/// For a behaviour beside a camera. The calls are also made in a run that draws nothing.
class CameraListener {
 public:
  /// Before the camera looks for what it sees.
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}

 protected:
  ~CameraListener() = default;
};

/// Draws what lies along its node's forward direction, in every frame while it is enabled. Cameras that draw into a
/// texture go first; otherwise they go by rising `depth`.
///
/// A screen point is in pixels from the lower left corner of the camera's target, and a viewport point runs from 0 to 1
/// across the camera's view. The z of both is the distance in front of the camera, in world units.
class Camera : public Behaviour {
 public:
  static constexpr std::string_view kMainTag = "MainCamera";

  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f};
  int cullingMask = -1;              ///< A bit for each layer that it draws.
  Rect rect{0, 0, 1, 1};             ///< The part of its target that it draws into.
  Ref<RenderTexture> targetTexture;  ///< Null for the screen.
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the height of the view, in world units.
  float fieldOfView = 60;      ///< From the bottom of the view to its top.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  /// Kept for components that ask; cameras cull by their view volume alone.
  bool useOcclusionCulling = false;

  /// The first enabled camera whose object has `kMainTag`; null when there is none.
  static Ref<Camera> Main();

  /// `rect` in pixels.
  PixelRect Viewport() const;

  // Each of these three follows the fields and the node until it is set, and again after it is reset.

  /// Width over height.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }

  /// The camera's own space looks along negative z, and takes no scale from the node.
  Matrix4x4 WorldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& matrix) { world_to_camera_ = matrix; }
  void ResetWorldToCameraMatrix() { world_to_camera_.reset(); }

  Matrix4x4 ProjectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& matrix) { projection_ = matrix; }
  void ResetProjectionMatrix() { projection_.reset(); }

  Matrix4x4 CameraToWorldMatrix() const { return glm::inverse(WorldToCameraMatrix()); }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

  /// From the near plane into the view. The point's z is not used.
  Ray ScreenPointToRay(Vector3 screen) const;

  /// Draws now, also when disabled. From inside its own rendering that is an error.
  void Render();

  /// The target texture, or the screen's picture.
  RenderTexture& Target() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<float> aspect_;
  std::optional<Matrix4x4> world_to_camera_, projection_;
  bool rendering_ = false;
};

}  // namespace ostrada

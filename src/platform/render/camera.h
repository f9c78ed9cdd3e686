#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/scene.h"

namespace ostrada {

class CommandBuffer;
class Cubemap;

enum class CameraClearFlags {
  Skybox = 1,  ///< As `SolidColor` where there is no skybox material.
  SolidColor = 2,
  Depth = 3,  ///< Keeps the colours that earlier cameras drew.
  Nothing = 4,
};

enum class DepthTextureMode { None, Depth };
enum class StereoEye { Left, Right };

/// For a behaviour beside a camera. The calls are also made in a run that draws nothing.
class CameraListener {
 public:
  /// Before the camera looks for what it sees.
  virtual void OnPreRender() {}
  /// After its image effects, before gizmos and paint sources.
  virtual void OnPostRender() {}

 protected:
  ~CameraListener() = default;
};

/// For a behaviour beside a camera that changes the camera's picture. Effects run in the order of the components, and
/// only in a run that draws.
class ImageEffect {
 public:
  /// Must cover `destination`, which has the size of `source`. One that raises an error leaves the picture as it was.
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

 protected:
  ~ImageEffect() = default;
};

/// Draws what lies along its node's forward direction, in every frame while it is enabled. Cameras that draw into a
/// texture go first; otherwise they go by rising `depth`.
///
/// A screen point is in pixels from the lower left corner of the camera's target, and a viewport point runs from 0 to 1
/// across the camera's view. The z of both is the distance in front of the camera, in world units.
class Camera : public Behaviour {
 public:
  static constexpr std::string_view kMainTag = "MainCamera";

  /// Two textures of one size: the colours of the first and the depth buffer of the second.
  struct TargetBuffers {
    Ref<RenderTexture> color, depth;
  };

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

  /// With `Depth`, its image effects find the scene's depth in "_CameraDepthTexture".
  DepthTextureMode depthTextureMode = DepthTextureMode::None;

  /// While both are set it draws over the whole of these, and whoever set them brings the picture to its target.
  TargetBuffers target_buffers;

  /// They run each time it has drawn the opaque things.
  std::vector<std::shared_ptr<CommandBuffer>> after_opaque;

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

  /// The projection for one of two eyes to either side of the camera, whose views meet some way ahead.
  Matrix4x4 StereoProjectionMatrix(StereoEye eye) const;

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

  /// The same for all that lies around its node, along the world's axes and without listeners or image effects.
  void RenderToCubemap(Cubemap& cubemap);

  /// The target texture, or the screen's picture.
  RenderTexture& Target() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void RenderOnce(const std::function<void()>& render);

  std::optional<float> aspect_;
  std::optional<Matrix4x4> world_to_camera_, projection_;
  bool rendering_ = false;
};

}  // namespace ostrada

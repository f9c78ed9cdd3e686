#pragma once

#include <array>
#include <optional>
#include <utility>

#include "platform/render/gpu/gpu_objects.h"

namespace ostrada {

enum class Primitive { Triangles, Lines };

/// Draws through the OpenGL ES context that is current on the main thread, and passes on only those settings that
/// change something. There is at most one at a time, and it ends before its context does.
class GpuDevice {
 public:
  /// How many textures one program may sample.
  static constexpr int kTextureUnits = 15;

  GpuDevice();
  GpuDevice(const GpuDevice&) = delete;
  GpuDevice& operator=(const GpuDevice&) = delete;
  ~GpuDevice();

  static GpuDevice& Current();

  std::uint64_t NextSerial();

  /// Whether the object of that serial number was made by a device that still exists.
  static bool Holds(std::uint64_t serial);

  /// Draws into `viewport` of the surface from now on, unclipped.
  void SetTarget(const GpuSurface& surface, const PixelRect& viewport);

  /// In pixels of the target's surface.
  void SetClip(const PixelRect& area);

  /// Clears the viewport's depth, and its colour when one is given.
  void Clear(const std::optional<Color>& color);

  /// Clears all of a new surface, and leaves the target as it is.
  void Wipe(const GpuSurface& surface);

  void SetState(const RenderState& state);

  /// Swaps the triangles' fronts and backs, as drawing a mirror image does.
  void SetMirrored(bool mirrored);

  void Bind(const GpuProgram& program);
  void Bind(const GpuGeometry& geometry);
  void Bind(const GpuTexture& texture, int unit);
  void BindStorage(const GpuBuffer& buffer, int binding);
  void BindUniformBlock(const GpuBuffer& buffer, int binding);

  /// Makes the texture the one that texture calls change, without disturbing those that a program samples.
  void BindToEdit(const GpuTexture& texture);

  void Draw(const GpuGeometry& geometry, Primitive primitive, const SubMesh& part);
  void DrawIndirect(const GpuGeometry& geometry, const GpuBuffer& arguments);

  /// Copies colours from part of one surface to part of another, which becomes the target.
  void Copy(const GpuSurface& source, const PixelRect& from, const GpuSurface& target, const PixelRect& to);
  void CopyToWindow(const GpuSurface& surface);

  /// Starts the work that is waiting, which showing a frame does by itself.
  void Flush();

  /// What was done since the last call.
  DrawCounts TakeCounts() { return std::exchange(counts_, {}); }

 private:
  std::uint64_t first_serial_;
  DrawCounts counts_;

  // What the context has now. Objects are known by their serial numbers.
  std::uint64_t surface_ = 0, program_ = 0, geometry_ = 0;
  std::array<std::uint64_t, kTextureUnits> textures_{};
  PixelRect surface_area_, viewport_;
  std::optional<PixelRect> clip_;
  std::optional<RenderState> state_;
  bool mirrored_ = false;
};

}  // namespace ostrada

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/gpu/gpu_objects.h"

namespace ostrada {

/// The content of the buffer that tells an indirect draw what to draw.
struct IndirectArguments {
  std::uint32_t index_count = 0;
  std::uint32_t instance_count = 0;
  std::uint32_t first_index = 0;
  std::uint32_t base_vertex = 0;     ///< 0 for every sub-mesh, since a mesh's indices count from its first vertex.
  std::uint32_t first_instance = 0;  ///< Must be 0.
};

/// An array on the graphics device: a storage block for shaders, or the arguments of an indirect draw. Held by
/// `std::shared_ptr`, on the main thread.
class GraphicsBuffer {
 public:
  /// `count` elements of `stride` bytes each, all zero.
  GraphicsBuffer(std::size_t count, std::size_t stride) : count_(count), bytes_(count * stride) {}

  std::size_t Count() const { return count_; }
  std::span<const std::byte> Data() const { return bytes_; }

  /// Overwrites the buffer from its start. More than it holds is an error.
  template <class Range>
  void SetData(const Range& elements) {
    SetBytes(std::as_bytes(std::span(elements)));
  }

  /// For the renderer: brings the device's copy up to date.
  const GpuBuffer& OnGpu();

 private:
  void SetBytes(std::span<const std::byte> bytes);

  std::size_t count_;
  std::vector<std::byte> bytes_;
  std::optional<GpuBuffer> gpu_;
};

}  // namespace ostrada

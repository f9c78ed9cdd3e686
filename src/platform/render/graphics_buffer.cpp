/*
 * Keeps the array in main memory and copies it to the device only when the renderer asks.
 */
#include "platform/render/graphics_buffer.h"

#include <algorithm>

#include "platform/error.h"

namespace ostrada {

void GraphicsBuffer::SetBytes(std::span<const std::byte> bytes) {
  if (bytes.size() > bytes_.size()) throw Error("{} bytes do not fit a buffer of {}", bytes.size(), bytes_.size());
  std::ranges::copy(bytes, bytes_.begin());
  // Makes the next `OnGpu()` create and fill a new copy.
  gpu_.reset();
}

const GpuBuffer& GraphicsBuffer::OnGpu() {
  if (!IsUsable(gpu_)) gpu_.emplace().Upload(bytes_);
  return *gpu_;
}

}  // namespace ostrada

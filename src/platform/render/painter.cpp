/*
 * Gathers the triangles of many calls in one list of vertices and one of indices, cut into
 * batches, and draws them all in `Finish`.
 */
#include "platform/render/painter.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/error.h"
#include "platform/render/pipeline/drawer.h"

namespace ostrada {

void Painter::SetClip(const std::optional<Rect>& clip) {
  // Moves the clip from the area's pixels to the target's: in an area that starts at x 100, a clip
  // at 10 starts at 110.
  clip_ = clip ? PixelRect::Covered({area_.x + clip->x, area_.y + clip->y, clip->width, clip->height}, area_) : area_;
}

void Painter::DrawTriangles(std::span<const Point> points, std::span<const std::uint32_t> indices,
                            const Ref<Texture>& texture) {
  if (indices.empty() || clip_.IsEmpty()) return;
  if (indices.size() % 3 != 0 || std::ranges::max(indices) >= points.size()) {
    throw Error("{} indices do not make triangles of {} points", indices.size(), points.size());
  }
  // Only the last batch may grow, since adding to an earlier one would change what lies on top.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_) {
    batches_.push_back({texture, clip_, {.first_index = static_cast<std::uint32_t>(indices_.size())}});
  }
  batches_.back().part.index_count += indices.size();
  // Shifts the indices past the vertices already there: after 4 of them, 2 becomes 6. This has to
  // happen before the new points are added.
  for (const std::uint32_t index : indices) indices_.push_back(vertices_.size() + index);
  for (const Point& point : points) {
    vertices_.push_back({.position = {point.position, 0}, .uv = point.uv, .color = point.color});
  }
}

void Painter::Finish(Drawer& drawer, RenderTexture& target) const {
  if (batches_.empty()) return;
  drawer.Begin(target.Surface(), area_, {.view_projection = glm::ortho(0.0f, Size().x, 0.0f, Size().y)});
  drawer.LoadFlat(vertices_, indices_);
  for (const Batch& batch : batches_) {
    GpuDevice::Current().SetClip(batch.clip);
    drawer.DrawFlat(Primitive::Triangles, batch.part, batch.texture);
  }
}

}  // namespace ostrada

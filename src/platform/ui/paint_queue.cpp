/*
 * Gathers quads into batches that share a texture and a clip, then draws them all in batch order.
 * `Add` keeps pointers to the caller's quads and `Flush` reads them, leaving the queue empty. One
 * index list serves all the draw calls.
 */
#include "platform/ui/paint_queue.h"

#include <ranges>

namespace ostrada {
namespace {

constexpr int kBatchesSearched = 8;
constexpr std::uint32_t kQuadTriangles[] = {0, 1, 2, 0, 2, 3};

Rect Union(const Rect& a, const Rect& b) {
  const Vector2 min = glm::min(a.Min(), b.Min()), size = glm::max(a.Max(), b.Max()) - min;
  return {min.x, min.y, size.x, size.y};
}

}  // namespace

void PaintQueue::Add(const Quads& quads, const Rect& box, const Rect& clip) {
  for (Batch& batch : batches_ | std::views::reverse | std::views::take(kBatchesSearched)) {
    if (batch.clip == clip && batch.items.front()->texture == quads.texture) {
      batch.items.push_back(&quads);
      batch.box = Union(batch.box, box);
      return;
    }
    // Joining a batch from before this one would put the new quads beneath it, so the search ends
    // here.
    if (Overlap(batch.box, box)) break;
  }
  batches_.push_back({clip, box, {&quads}});
}

void PaintQueue::Flush(Painter& painter) {
  for (const Batch& batch : std::exchange(batches_, {})) {
    painter.SetClip(batch.clip);
    for (const Quads* quads : batch.items) painter.DrawTriangles(quads->points, IndicesFor(*quads), quads->texture);
  }
}

std::span<const std::uint32_t> PaintQueue::IndicesFor(const Quads& quads) {
  constexpr std::size_t kEach = std::size(kQuadTriangles);
  const std::size_t count = quads.points.size() / Quads::kCorners * kEach;
  // The list only grows, and smaller quads use its start. With four corners, the second quad gets
  // 4, 5, 6, 4, 6, 7.
  for (std::size_t i = indices_.size(); i < count; ++i) {
    indices_.push_back(i / kEach * Quads::kCorners + kQuadTriangles[i % kEach]);
  }
  return std::span(indices_).first(count);
}

}  // namespace ostrada

#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/graphic.h"

namespace ostrada {

/// False also for a rectangle that is not a number.
inline bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

/// Sorts a frame's quads into few draw calls without changing the picture: quads join an earlier batch of their texture
/// when nothing that was added since lies under them. So a list's panels are one call, and its labels another.
class PaintQueue {
 public:
  /// `quads` must last until `Flush`; `box` holds them.
  void Add(const Quads& quads, const Rect& box, const Rect& clip);
  void Flush(Painter& painter);

 private:
  struct Batch {
    Rect clip, box;
    std::vector<const Quads*> items;
  };

  std::span<const std::uint32_t> IndicesFor(const Quads& quads);

  std::vector<Batch> batches_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace ostrada

#include "platform/render/render_types.h"

#include <cmath>

namespace ostrada {

PixelRect PixelRect::Covered(const Rect& area, const PixelRect& limit) {
  // fmax and fmin, because they also put a bound on a value that is not a number.
  const auto edge = [](float value, int low, int high) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(value, low), high)));
  };
  const int left = edge(area.x, limit.x, limit.x + limit.width);
  const int bottom = edge(area.y, limit.y, limit.y + limit.height);
  const int right = edge(area.Max().x, left, limit.x + limit.width);
  const int top = edge(area.Max().y, bottom, limit.y + limit.height);
  return {left, bottom, right - left, top - bottom};
}

}  // namespace ostrada

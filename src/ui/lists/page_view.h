#pragma once

#include <functional>
#include <vector>

#include "platform/ui/controls/scroll_rect.h"

namespace ostrada {

/// Beside a horizontal scroll view: eases it to the nearest page after a drag. Pages count from 0, and each is as wide
/// as this object's rectangle.
class PageView : public Behaviour, public DragListener {
 public:
  std::function<void(int)> OnPageChanged;
  float smooting = 1;        ///< The movement takes the inverse of this, in seconds.
  float sensitivity = 0.3f;  ///< How much of a drag's length is added to it in choosing the page.

  /// Works out where the pages are, once the content has been filled. Until then there are none.
  void ReDo(int count);

  /// False, with a warning, for a page that does not exist.
  bool pageTo(int index);
  bool ChangePageByStep(bool isInc);
  int GetCurrentPage() const { return currentPageIndex; }

  void Update() override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

 private:
  float Position() const { return rect->NormalizedPosition().x; }

  Ref<ScrollRect> rect;
  std::vector<float> posList;  ///< Like the two below, in normalised positions.
  float targethorizontal = 0;
  float startDragHorizontal = 0;
  int currentPageIndex = 0;
  bool isDrag = false;
  bool stopMove = true;
  float startTime = 0;  ///< Seconds since the movement began.
};

}  // namespace ostrada

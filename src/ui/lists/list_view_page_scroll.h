#pragma once

#include "platform/ui/controls/recycling_list.h"

namespace ostrada {

/// Beside a recycling list: ends every drag on a page, which is a fixed number of cells. Pages count from 0.
class ListViewPageScroll : public Behaviour, public DragListener {
 public:
  int pageCellNumber = 5;
  float touchDelta = 75;       ///< A drag of more pixels than this turns the page,
  float touchSpeed = 150;      ///< and so does one of more pixels a second.
  Event<int> JumpToPageEvent;  ///< With the page, as each animated jump begins.

  /// Both ignore a page that does not exist. The immediate jump is not reported, and `GetNowPage` does not follow it.
  void JumpToPage(int page);
  void JumpToPageImmidate(int page);

  int GetNowPage() const { return currentPage; }
  void SetPageCellNumBer(int num);
  void SetPageCount(int count) { pageCount = count; }

  void Awake() override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

 private:
  bool IsHorizontal() const { return scroller->scrollDirection == ScrollDirection::Horizontal; }
  float Along(Vector2 point) const { return IsHorizontal() ? point.x : point.y; }
  bool CanJumpTo(int page) const { return scroller && page >= 0 && page < pageCount; }
  int FirstCellOf(int page) const;
  int PageInView() const;

  Ref<ScrollRect> scrollRect;
  Ref<RecyclingList> scroller;
  float dragBeginPosition = 0;
  double dragBeginTime = 0;
  int dragBeginPage = 0;
  int pageCount = 0;
  int currentPage = 0;
};

}  // namespace ostrada

/*
 * Turns the free scrolling of a recycling list into paging. The start of a drag records position,
 * time and page; its end compares distance and speed with two limits and jumps to a neighbouring
 * page or back to the one it began on. Pages exist only as a cell count per page and a page count,
 * and a jump goes to the first cell of the page. SetPageCount has to be called before a jump or a
 * drag has an effect.
 */
#include "ui/lists/list_view_page_scroll.h"

#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr float kSecondsPerJump = 0.2f;

}  // namespace

void ListViewPageScroll::JumpToPage(int page) {
  if (!CanJumpTo(page)) return;
  // Set before the event is raised, so a listener that calls GetNowPage already gets the new page
  // although the movement has just begun.
  currentPage = page;
  scroller->ForceJumpToDataIndex(FirstCellOf(page), {.useSpacing = false, .tweenTime = kSecondsPerJump});
  JumpToPageEvent.Raise(page);
}

void ListViewPageScroll::JumpToPageImmidate(int page) {
  if (CanJumpTo(page)) scroller->JumpToDataIndex(FirstCellOf(page), {.useSpacing = false});
}

void ListViewPageScroll::SetPageCellNumBer(int num) {
  if (num > 0) pageCellNumber = num;
}

void ListViewPageScroll::Awake() {
  // Both come from this object. The drag handlers and jumps test only the list, but PageInView
  // reads the scroll view as well, so the two belong together.
  scrollRect = GetComponent<ScrollRect>();
  scroller = GetComponent<RecyclingList>();
}

void ListViewPageScroll::OnBeginDrag(const PointerEventData& event) {
  if (!scroller) return;
  dragBeginPosition = Along(event.position);
  dragBeginTime = Time::UnscaledNow();
  // Taken from the scroll position and not from currentPage, which an immediate jump leaves
  // unchanged.
  dragBeginPage = PageInView();
}

void ListViewPageScroll::OnEndDrag(const PointerEventData& event) {
  // Without pages the clamp below would get an upper bound of -1 under its lower bound of 0, which
  // std::clamp does not allow.
  if (!scroller || pageCount <= 0) return;
  const float distance = Along(event.position) - dragBeginPosition;
  const double seconds = Time::UnscaledNow() - dragBeginTime;
  // Either limit is enough. With the defaults, 40 pixels in 0.2 seconds turn the page, since 150 *
  // 0.2 = 30, but 40 pixels in 0.5 seconds do not. Multiplying by the time avoids a division by
  // zero when both events fall at the same moment.
  const bool turns = std::abs(distance) > touchDelta || std::abs(distance) > touchSpeed * seconds;
  // A negative distance gives 1, a positive one -1 and none 0.
  const int step = (distance < 0) - (distance > 0);
  // The clamp keeps a drag past either end on the page there: with 4 pages, one step on from page
  // 3 stays at 3. Going back to the same page is also a jump and raises the event.
  JumpToPage(turns ? std::clamp(dragBeginPage + step, 0, pageCount - 1) : dragBeginPage);
}

int ListViewPageScroll::FirstCellOf(int page) const {
  // The product is formed in 64 bits, so a large page number times the cells per page is cut to
  // the largest int instead of overflowing. Page 2 of 5 cells starts at cell 10.
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{page} * pageCellNumber, 0, INT32_MAX));
}

int ListViewPageScroll::PageInView() const {
  if (pageCount <= 0) return 0;
  const Vector2 position = scrollRect->NormalizedPosition();
  // The vertical position is turned round, so that progress grows with the page number in both
  // directions.
  const double progress = Clamp01(IsHorizontal() ? position.x : 1 - position.y);
  // With 4 pages of one view each, the resting positions 0, 1/3, 2/3 and 1 give 0, 1.33, 2.67 and
  // 4, cut to 0, 1, 2 and 4. The minimum brings the last one back to page 3.
  return std::min(static_cast<int>(progress * pageCount), pageCount - 1);
}

void Describe(TypeBuilder<ListViewPageScroll>& type) {
  using Self = ListViewPageScroll;
  type.About("Beside a RecyclingList: ends every drag on a page, which is a fixed number of cells; pages count from 0.")
      .Base<Behaviour>()
      .Field("pageCellNumber", &Self::pageCellNumber)
      .Field("touchDelta", &Self::touchDelta)
      .Note("In pixels: a longer drag turns the page.")
      .Field("touchSpeed", &Self::touchSpeed)
      .Note("In pixels a second: a faster drag turns the page.")
      .ReadOnly("JumpToPageEvent", &Self::JumpToPageEvent)
      .Parameters("page")
      .Note("Raised as each animated jump begins: by JumpToPage, and at the end of a drag.")
      .Method("JumpToPage", &Self::JumpToPage)
      .Parameters("page")
      .Note(
          "Moves there in {} seconds. A page outside 0 to the page count - 1 is ignored, and the count is 0 at first.",
          kSecondsPerJump)
      .Method("JumpToPageImmidate", &Self::JumpToPageImmidate)
      .Parameters("page")
      .Note("At once, with the same check; it raises no event, and GetNowPage does not follow it.")
      .Method("GetNowPage", &Self::GetNowPage)
      .Note("The page of the last animated jump.")
      .Method("SetPageCellNumBer", &Self::SetPageCellNumBer)
      .Parameters("num")
      .Note("A number below 1 is ignored.")
      .Method("SetPageCount", &Self::SetPageCount)
      .Parameters("count")
      .Note("Needed first: until then there are no pages, and drags and jumps do nothing.")
      .Method("OnBeginDrag", &Self::OnBeginDrag)
      .Parameters("event")
      .Note("The UI calls it as a drag begins.")
      .Method("OnEndDrag", &Self::OnEndDrag)
      .Parameters("event")
      .Note("The UI calls it as a drag ends.");
}
OSTRADA_REGISTER(ListViewPageScroll);

}  // namespace ostrada

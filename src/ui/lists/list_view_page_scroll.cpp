#include "ui/lists/list_view_page_scroll.h"

#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr float kSecondsPerJump = 0.2f;

}  // namespace

void ListViewPageScroll::JumpToPage(int page) {
  if (!CanJumpTo(page)) return;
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
  scrollRect = GetComponent<ScrollRect>();
  scroller = GetComponent<RecyclingList>();
}

void ListViewPageScroll::OnBeginDrag(const PointerEventData& event) {
  if (!scroller) return;
  dragBeginPosition = Along(event.position);
  dragBeginTime = Time::UnscaledNow();
  dragBeginPage = PageInView();
}

void ListViewPageScroll::OnEndDrag(const PointerEventData& event) {
  if (!scroller || pageCount <= 0) return;
  const float distance = Along(event.position) - dragBeginPosition;
  const double seconds = Time::UnscaledNow() - dragBeginTime;
  const bool turns = std::abs(distance) > touchDelta || std::abs(distance) > touchSpeed * seconds;
  const int step = (distance < 0) - (distance > 0);
  JumpToPage(turns ? std::clamp(dragBeginPage + step, 0, pageCount - 1) : dragBeginPage);
}

int ListViewPageScroll::FirstCellOf(int page) const {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{page} * pageCellNumber, 0, INT32_MAX));
}

int ListViewPageScroll::PageInView() const {
  if (pageCount <= 0) return 0;
  const Vector2 position = scrollRect->NormalizedPosition();
  const double progress = Clamp01(IsHorizontal() ? position.x : 1 - position.y);
  return std::min(static_cast<int>(progress * pageCount), pageCount - 1);
}

void Describe(TypeBuilder<ListViewPageScroll>& type) {
  using Self = ListViewPageScroll;
  type.Base<Behaviour>()
      .Field("pageCellNumber", &Self::pageCellNumber)
      .Field("touchDelta", &Self::touchDelta)
      .Field("touchSpeed", &Self::touchSpeed)
      .ReadOnly("JumpToPageEvent", &Self::JumpToPageEvent)
      .Method("JumpToPage", &Self::JumpToPage)
      .Method("JumpToPageImmidate", &Self::JumpToPageImmidate)
      .Method("GetNowPage", &Self::GetNowPage)
      .Method("SetPageCellNumBer", &Self::SetPageCellNumBer)
      .Method("SetPageCount", &Self::SetPageCount)
      .Method("OnBeginDrag", &Self::OnBeginDrag)
      .Method("OnEndDrag", &Self::OnEndDrag);
}
OSTRADA_REGISTER(ListViewPageScroll);

}  // namespace ostrada

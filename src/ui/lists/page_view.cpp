/*
 * Snaps a horizontal scroll view to whole pages. ReDo turns the sizes of the view and its content
 * into a list of normalized positions, one entry per page index; pageTo picks one as the target,
 * and Update moves towards it frame by frame. A drag suspends that movement, and its end goes
 * through pageTo again. ReDo must run first, and again when the content's width or the number of
 * pages changes.
 */
#include "ui/lists/page_view.h"

#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr int kMostPages = 1'000'000;

}  // namespace

void PageView::ReDo(int count) {
  if (count > kMostPages) throw Error("{} cannot have {} pages: {} is the most", ToString(), count, kMostPages);
  rect = Owner().RequireComponent<ScrollRect>();
  const float width = RectTransform::Of(*this).Size().x;
  // The normalized position covers only the part of the content that the view does not show, so
  // pages are measured against this and not against the full width.
  const float travel = rect->content->Size().x - width;
  posList = {0};
  // A view 100 wide over content 400 wide has a travel of 300, so 4 pages lie at 0, 1/3, 2/3 and
  // 1. Content no wider than the view has no travel, and the test avoids dividing by it.
  for (int page = 1; page + 1 < count; ++page) posList.push_back(travel > 0 ? width * page / travel : 0);
  posList.push_back(1);
}

bool PageView::pageTo(int index) {
  if (index < 0 || index >= std::ssize(posList)) {
    Log::Warning("页码不存在");
    return false;
  }
  targethorizontal = posList[index];
  // The time starts anew for each target; otherwise a second call during a movement would begin
  // with a large step.
  startTime = 0;
  isDrag = false;
  stopMove = false;
  // The target is set even if the page is the same, so a short drag eases back without a call to
  // OnPageChanged. The index is stored before the callback, which may itself call pageTo.
  if (std::exchange(currentPageIndex, index) == index) return true;
  if (const auto changed = OnPageChanged) changed(index);
  return true;
}

bool PageView::ChangePageByStep(bool isInc) {
  const int index = currentPageIndex + (isInc ? 1 : -1);
  Log::Warning("lastpage{}", index);
  // The range check is left to pageTo: a step back from page 0 asks for -1 and gets false.
  return pageTo(index);
}

void PageView::Update() {
  if (isDrag || stopMove || !rect) return;
  startTime += Time::Delta();
  const float t = startTime * smooting;
  // Starts from where the view is now, so each frame covers the share t of what remains. With
  // smooting 4 and frames of 0.05 seconds, t is 0.2 and then 0.4, which leaves 0.8 and then 0.48
  // of the way.
  rect->SetNormalizedPosition(0, Lerp(Position(), targethorizontal, t));
  stopMove = t >= 1;
}

void PageView::OnBeginDrag(const PointerEventData&) {
  if (!rect) return;
  // Keeps Update from pulling against the drag; pageTo clears it again.
  isDrag = true;
  startDragHorizontal = Position();
}

void PageView::OnEndDrag(const PointerEventData&) {
  if (!rect || posList.empty()) return;
  // With sensitivity 0.5, a drag from 0.33 to 0.45 aims at 0.51. Among pages at 0, 1/3, 2/3 and 1
  // that picks page 2, where 0.45 alone would pick page 1.
  const float aim = Clamp01(Position() + (Position() - startDragHorizontal) * sensitivity);
  // At equal distance the first entry wins, which is the lower page.
  const auto nearest = std::ranges::min_element(posList, {}, [aim](float page) { return std::abs(page - aim); });
  pageTo(static_cast<int>(nearest - posList.begin()));
}

void Describe(TypeBuilder<PageView>& type) {
  type.About(
          "Beside a horizontal scroll view: eases it to the nearest page after a drag; pages count from 0, each as wide as its rectangle.")
      .Base<Behaviour>()
      .Property("OnPageChanged", &PageView::OnPageChanged)
      .Parameters("page")
      .Note("Called with the new page when a drag or pageTo changes it.")
      .Field("smooting", &PageView::smooting)
      .Note("The movement to a page takes 1 / smooting seconds.")
      .Field("sensitivity", &PageView::sensitivity)
      .Note("How much of a drag's length is added to it in choosing the page.")
      .Method("ReDo", &PageView::ReDo)
      .Parameters("count")
      .Note(
          "Works out where the pages are: call it once the content is filled. Without a ScrollRect it raises \"… has no ScrollRect\".")
      .Method("pageTo", &PageView::pageTo)
      .Parameters("index")
      .Note("False, with the warning \"页码不存在\", for a page that does not exist, and for every page before ReDo.")
      .Method("ChangePageByStep", &PageView::ChangePageByStep)
      .Parameters("isInc")
      .Note("To the next page when isInc, else to the one before; false past either end.")
      .Method("GetCurrentPage", &PageView::GetCurrentPage)
      .Method("OnBeginDrag", &PageView::OnBeginDrag)
      .Parameters("event")
      .Note("The UI calls it as a drag begins.")
      .Method("OnEndDrag", &PageView::OnEndDrag)
      .Parameters("event")
      .Note("The UI calls it as a drag ends.");
}
OSTRADA_REGISTER(PageView);

}  // namespace ostrada

/*
 * Shows a long list with few cells by keeping only those that overlap the view. A reload asks the
 * data source for the count and sizes and turns them into a table of running starts. Each late
 * update then searches that table for the range in view, recycles the cells that left it and asks
 * the source for those that entered. The source gets its cells back through GetCellView, so calls
 * run both ways, and busy_ holds off reloads and refreshes meanwhile. Jumps work only on the
 * scroll position; the cells follow in the next late update.
 */
#include "platform/ui/controls/recycling_list.h"

#include <algorithm>

#include "platform/describe.h"
#include "platform/scoped.h"

namespace ostrada {
namespace {

constexpr int kMostItems = 10'000'000;
constexpr int kMostCellsShown = 4096;
// Item sizes are held to this range. As each is at least 1, the starts rise strictly, which the
// binary searches rely on, and a view 1000 units long overlaps about 1001 items at most.
constexpr float kSmallestCell = 1, kLargestCell = 1e6f;

/// Hangs a rectangle from its parent's upper or left edge, as wide or as high as that.
void PlaceAlong(RectTransform& rectangle, bool vertical, float start, float length) {
  // With the pivot at the upper left corner and both anchors on one edge, the size delta is the
  // full length along the list and 0 across it, which means the parent's own breadth. As y grows
  // upwards, a start of 110 in a vertical list becomes y = -110.
  rectangle.SetPivot({0, 1});
  rectangle.SetAnchors({0, vertical ? 1 : 0}, {vertical ? 1 : 0, 1});
  rectangle.SetSizeDelta(vertical ? Vector2(0, length) : Vector2(length, 0));
  rectangle.SetAnchoredPosition(vertical ? Vector2(0, -start) : Vector2(start, 0));
}

}  // namespace

void RecyclingList::Awake() {
  scroll_ = Owner().RequireComponent<ScrollRect>();
  // Content that is already set is kept. Otherwise the new one hangs from this object's own node,
  // which makes this rectangle the viewport.
  if (scroll_->content) return;
  scroll_->content = RectTransform::From(&GameObject::New("Content", kTypeOf<RectTransform>)->Node());
  Content().SetParent(Node(), false);
}

void RecyclingList::SetDataSource(const Ref<ListDataSource>& source) {
  source_ = source;
  // A reload that is already due keeps its position; otherwise the new source is shown from the
  // start.
  reload_due_ = reload_due_.value_or(0);
}

void RecyclingList::LateUpdate() {
  if (!scroll_) return;
  // A reload shows the cells itself, so nothing is left to do in this frame.
  if (reload_due_) return Reload(*reload_due_);
  // A drag beats a running jump; otherwise both would set the content's position.
  if (scroll_->IsDragging()) StopJump();
  ShowCellsInView();
}

void RecyclingList::ReloadData(float position_factor) {
  // Recorded first, so that a call which cannot run now, before Awake or from inside the data
  // source, stays due for LateUpdate.
  reload_due_ = position_factor;
  if (scroll_ && !busy_) Reload(position_factor);
}

void RecyclingList::Reload(float position_factor) {
  // Cleared before the source is called, so that a ReloadData made from inside Measure sets it
  // again and is not lost.
  reload_due_.reset();
  StopJump();
  scroll_->StopMovement();
  Measure();
  scroll_->vertical = vertical_;
  scroll_->horizontal = !vertical_;
  // The last start includes a gap after the last item, which is taken off here. Three items of 100
  // with a gap of 10 give starts of 0, 110, 220 and 330, and a content length of 320. The length
  // must be set before the scroll position, which is clamped to it.
  PlaceAlong(Content(), vertical_, 0, static_cast<float>(std::max(starts_.back() - gap_, 0.0)));
  SetScrollPosition(Clamp01(position_factor) * FurthestPosition());
  ShowCellsInView();
}

void RecyclingList::Measure() {
  const Scoped busy(busy_, true);
  // shown_ is emptied before the cells are recycled, as switching them off can run scripts.
  for (const Ref<CellView>& cell : std::exchange(shown_, {})) Recycle(cell);
  // The table has one entry more than there are items, so an empty list still holds the 0 that
  // NumberOfCells and back() count on.
  starts_ = {0};
  vertical_ = scrollDirection != ScrollDirection::Horizontal;
  // A negative or NaN spacing fails the comparison and becomes 0; the item sizes below are treated
  // alike and become the smallest size.
  gap_ = spacing > 0 ? std::min(spacing, kLargestCell) : 0;

  const int count = source_ ? source_->GetNumberOfCells(*this) : 0;
  if (count > kMostItems) throw Error("{} cannot hold {} items: {} is the most", ToString(), count, kMostItems);
  for (int index = 0; index < count; ++index) {
    const float size = source_->GetCellViewSize(*this, index);
    starts_.push_back(starts_.back() + (size > kSmallestCell ? std::min(size, kLargestCell) : kSmallestCell) + gap_);
  }
}

void RecyclingList::ShowCellsInView() {
  if (!source_) return;
  const Scoped busy(busy_, true);
  const double position = ScrollPosition();
  const auto begin = starts_.begin();
  // The first item whose end lies past the position: the end is the next start less the gap, so
  // the gap is added to the position instead. With starts 0, 110, 220, 330, a gap of 10 and a
  // position of 100, the search for more than 110 finds 220, so item 1 is first; item 0 ends
  // exactly at 100 and is out.
  const int first = static_cast<int>(std::upper_bound(begin + 1, starts_.end(), position + gap_) - (begin + 1));
  // The first item that begins at or after the view's far edge, thus one past the last to show. At
  // position 100 with a view of 120 the edge is 220, where item 2 begins, so only item 1 is shown.
  // The final entry is left out of the search because it is no item.
  const int beyond = static_cast<int>(std::lower_bound(begin, starts_.end() - 1, position + ViewLength()) - begin);
  const int end = std::clamp(beyond, first, first + kMostCellsShown);

  // Those that have left go first, so that those that come can have their cells.
  const auto shown_end = [this] { return first_shown_ + static_cast<int>(shown_.size()); };
  // first_shown_ moves along with each removal, so that shown_[i] keeps standing for item
  // first_shown_ + i.
  for (; !shown_.empty() && first_shown_ < first; ++first_shown_, shown_.pop_front()) Recycle(shown_.front());
  for (; !shown_.empty() && shown_end() > end; shown_.pop_back()) Recycle(shown_.back());
  // After a long jump nothing overlaps, and the range restarts at the new place; otherwise the
  // loops below would fill in all the items between.
  if (shown_.empty()) first_shown_ = first;
  while (first_shown_ > first) shown_.push_front(NewCell(--first_shown_));
  while (shown_end() < end) shown_.push_back(NewCell(shown_end()));
}

Ref<CellView> RecyclingList::NewCell(int index) {
  Ref<CellView> cell;
  // The source's code runs inside the guard. The cell starts out null, and a null one still takes
  // its place in shown_, which keeps the later indexes right; hence the null checks wherever cells
  // are used.
  Guard([&] {
    cell = source_->GetCellView(*this, index, index);
    // Set after the source has filled the cell, so until then DataIndex still gives the item it
    // showed before. The source must go by its argument.
    cell->data_index_ = index;
    PlaceAlong(RectTransform::Of(*cell), vertical_, static_cast<float>(starts_[index]), CellSize(index));
  });
  return cell;
}

void RecyclingList::Recycle(const Ref<CellView>& cell) {
  if (!cell) return;
  // The object is switched off and kept, not destroyed, so that GetCellView can hand it out again.
  cell->Owner().SetActive(false);
  spare_.push_back(cell);
}

Ref<CellView> RecyclingList::GetCellView(CellView& cell_template) {
  // Spares that have been destroyed must go first, because the search below dereferences each one.
  std::erase(spare_, nullptr);
  Ref<CellView> cell;
  const auto made_from = [](const Ref<CellView>& each) { return each->template_.Get(); };
  // Spares are matched by the template they were made from, so a list that mixes templates never
  // gets a cell of the wrong kind.
  if (const auto spare = std::ranges::find(spare_, &cell_template, made_from); spare != spare_.end()) {
    cell = *spare;
    spare_.erase(spare);
  } else {
    cell = Instantiate(cell_template.Owner(), Content())->GetComponent<CellView>();
    // Remembered so that the cell can be found by its template once it is recycled.
    cell->template_ = cell_template;
  }
  // Recycle switched a spare off, so it is switched on here, before the source fills it.
  cell->Owner().SetActive(true);
  return cell;
}

void RecyclingList::RefreshActiveCellViews() {
  // While busy, shown_ may be changing or already being walked by this loop.
  if (busy_) return;
  const Scoped busy(busy_, true);
  for (const Ref<CellView>& cell : shown_) {
    if (cell) cell->RefreshCellView();
  }
}

float RecyclingList::ViewLength() const {
  const RectTransform* viewport = RectTransform::From(Content().Parent());
  // Content whose parent is no rectangle gives a view of length 0.
  return viewport ? viewport->Size()[Axis()] : 0;
}

float RecyclingList::FurthestPosition() const { return std::max(Content().Size()[Axis()] - ViewLength(), 0.0f); }

float RecyclingList::ScrollPosition() const {
  // Scrolling on moves the content up in a vertical list, towards positive y, but left in a
  // horizontal one, towards negative x; hence the one minus sign.
  return vertical_ ? Content().AnchoredPosition().y : -Content().AnchoredPosition().x;
}

void RecyclingList::SetScrollPosition(float position) {
  position = std::clamp(position, 0.0f, FurthestPosition());
  Content().SetAnchoredPosition(vertical_ ? Vector2(0, position) : Vector2(-position, 0));
  // Otherwise the scroll view would coast on from the new place with its old speed.
  scroll_->velocity = Vector2(0);
}

void RecyclingList::JumpToDataIndex(int dataIndex, ListJump jump) {
  if (!scroll_->IsDragging()) ForceJumpToDataIndex(dataIndex, std::move(jump));
}

void RecyclingList::ForceJumpToDataIndex(int dataIndex, ListJump jump) {
  // A due reload runs first, so that the index is held against the current items. Called from
  // inside the data source, it stays due and the jump uses the table as it stands.
  if (reload_due_) ReloadData(*reload_due_);
  StopJump();
  // This also drops the drag; if it went on, the next LateUpdate would stop the jump at once.
  scroll_->StopMovement();

  float goal = 0;
  if (NumberOfCells() > 0) {
    const int index = std::clamp(dataIndex, 0, NumberOfCells() - 1);
    const double gap = jump.useSpacing ? gap_ : 0;
    // The point of the item that is to be lined up. For item 1 at 110, 100 long with gaps of 10, a
    // cell offset of 0.5 gives 110 - 10 + 120 * 0.5 = 160. With a view of 120 and a scroller
    // offset of 0.5 the goal is 160 - 60 = 100, which centres the item.
    const double point = starts_[index] - gap + (CellSize(index) + 2 * gap) * jump.cellOffset;
    goal = std::clamp(static_cast<float>(point - ViewLength() * jump.scrollerOffset), 0.0f, FurthestPosition());
  }
  // Written this way round so that a NaN time also jumps at once. An empty list completes its jump
  // too, at position 0.
  if (!(jump.tweenTime > 0)) {
    SetScrollPosition(goal);
    if (jump.jumpComplete) jump.jumpComplete();
    return;
  }
  // The starting position is captured now, while each step goes through SetScrollPosition and so
  // is clamped and clears the velocity.
  jump_ = Tween::Run(*this, jump.tweenTime,
                     [this, goal, from = ScrollPosition()](float t) { SetScrollPosition(glm::mix(from, goal, t)); });
  jump_->ease = jump.tweenType;
  jump_->onComplete = std::move(jump.jumpComplete);
}

void RecyclingList::StopJump() const {
  if (jump_) jump_->Kill();
}

void Describe(TypeBuilder<ScrollDirection>& type) {
  type.About("Which way a recycling list runs: down, or to the right.")
      .Constant("Vertical", ScrollDirection::Vertical)
      .Constant("Horizontal", ScrollDirection::Horizontal);
}
OSTRADA_REGISTER_ENGINE(ScrollDirection);

void Describe(TypeBuilder<CellView>& type) {
  type.About("The root of a recycling list's cell template: one cell shows many items in turn as the list scrolls.")
      .Base<Behaviour>()
      .ReadOnly("dataIndex", &CellView::DataIndex)
      .Note("The item that it shows now, from 0.")
      .Method("RefreshCellView", &CellView::RefreshCellView)
      .Note("Shows the same item afresh; a plain CellView does nothing.");
}
OSTRADA_REGISTER_ENGINE(CellView);

void Describe(TypeBuilder<ListDataSource>& type) {
  type.About(
          "The base of the components that tell a recycling list how many items it holds, how large each is, and fill its cells.")
      .Base<Behaviour>()
      .Method("GetNumberOfCells", &ListDataSource::GetNumberOfCells)
      .Parameters("list")
      .Method("GetCellViewSize", &ListDataSource::GetCellViewSize)
      .Parameters("list", "dataIndex")
      .Note("Along the scroll direction, in canvas units.")
      .Method("GetCellView", &ListDataSource::GetCellView)
      .Parameters("list", "dataIndex", "cellIndex")
      .Note("A cell, filled in. The list does not loop, so the two indexes are the same.");
}
OSTRADA_REGISTER_ENGINE(ListDataSource);

template <void (RecyclingList::*kJump)(int, ListJump)>
void DescribeJump(TypeBuilder<RecyclingList>& type, std::string_view name) {
  // The arguments fill ListJump in the order of its fields, so a change to that order must be made
  // here too. The defaults below repeat those of the struct.
  const auto jump = [](RecyclingList& self, int index, float scroller_offset, float cell_offset, bool use_spacing,
                       Ease ease, float seconds, std::function<void()> complete) {
    (self.*kJump)(index, {scroller_offset, cell_offset, use_spacing, ease, seconds, std::move(complete)});
  };
  type.Method(name, jump, Defaults(0.0f, 0.0f, true, Ease::Linear, 0.0f, nullptr))
      .Parameters("dataIndex", "scrollerOffset", "cellOffset", "useSpacing", "tweenType", "tweenTime",
                  "jumpComplete()");
}

void Describe(TypeBuilder<RecyclingList>& type) {
  type.About("Beside a ScrollRect: a list that has cells only for the items in view, and reuses them as it scrolls.")
      .Base<Behaviour>()
      .Field("scrollDirection", &RecyclingList::scrollDirection)
      .Note("Read by the next reload.")
      .Field("spacing", &RecyclingList::spacing)
      .Note("Between two items, in canvas units; read by the next reload.")
      .ReadOnly("NumberOfCells", &RecyclingList::NumberOfCells)
      .Note("The number of items at the last reload.")
      .Property("ScrollPosition", &RecyclingList::ScrollPosition, &RecyclingList::SetScrollPosition)
      .Note(
          "In canvas units from the list's start, held to how far it can scroll. With no ScrollRect beside the list when made it raises \"a ScrollRect is needed here, …\".")
      .Method("ReloadData", &RecyclingList::ReloadData, Defaults(0.0f))
      .Parameters("positionFactor")
      .Note(
          "Counts and measures the items again, and shows them from that fraction of the way down. From the data source, or before the list is made, at its next late update.")
      .Method("RefreshActiveCellViews", &RecyclingList::RefreshActiveCellViews)
      .Note("Has each cell in view show its item afresh.");
  // The note that follows describes the method added here, so the two must stay together.
  DescribeJump<&RecyclingList::JumpToDataIndex>(type, "JumpToDataIndex");
  type.Note(
      "Nothing while the player drags the list. Offsets are fractions, of the view from its start and of the item; tweenTime is in seconds, 0 for at once.");
  DescribeJump<&RecyclingList::ForceJumpToDataIndex>(type, "ForceJumpToDataIndex");
  type.Note(
      "As JumpToDataIndex, but it takes the list out of the player's hand. jumpComplete comes at the jump's end; a drag or another jump cancels it.");
}
OSTRADA_REGISTER_ENGINE(RecyclingList);

}  // namespace ostrada

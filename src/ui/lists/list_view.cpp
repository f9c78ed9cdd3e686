/*
 * Answers a recycling list's questions about its cells with script functions: how many there are,
 * how long each is and what it shows. For each item the list gets a cell made from the template,
 * which is filled at once and given a closure that can fill it again. Script errors about a single
 * cell end here in the log, so one bad item does not stop the others.
 */
#include "ui/lists/list_view.h"

#include "platform/describe.h"

namespace ostrada {
namespace {

constexpr float kSizeWithoutTemplate = 10;

}  // namespace

// Each callback is copied before it is called, since it may replace itself.

void ListViewCell::RefreshCellView() {
  if (const auto refresh = refreshCell) refresh();
}

// Unlike the questions about one cell, this one catches nothing: an error in the script goes on to
// the caller.
int ListViewSimpleDelegate::GetNumberOfCells(RecyclingList&) {
  const auto count = NumberOfCellsDel;
  return count ? count() : 0;
}

float ListViewSimpleDelegate::GetCellViewSize(RecyclingList& list, int dataIndex) {
  // An error is logged and then falls through to the template's size, the same path as when no
  // function is set.
  try {
    if (const auto size = CellSizeDel) return static_cast<float>(size(dataIndex));
  } catch (const std::exception& error) {
    Log::Error("{}", Log::Reason(error));
  }
  const RectTransform* rectangle = cellPrefab ? RectTransform::From(&cellPrefab->Node()) : nullptr;
  if (!rectangle) return kSizeWithoutTemplate;
  // Only the side along the scroll direction counts: a template 200 wide and 80 high gives 80 in a
  // vertical list and 200 in a horizontal one.
  return list.scrollDirection == ScrollDirection::Horizontal ? rectangle->Size().x : rectangle->Size().y;
}

Ref<CellView> ListViewSimpleDelegate::GetCellView(RecyclingList& list, int dataIndex, int cellIndex) {
  // The list supplies the cell, which may have shown another item before, so everything tied to
  // the item is set anew below.
  const Ref<ListViewCell> cell = list.GetCellView(*cellPrefab).As<ListViewCell>();
  // Replaced each time the cell is handed out: a cell that showed item 3 and now shows item 12
  // refills itself with 12. It is set before the first fill, so script code running in that fill
  // already finds the new item's closure.
  cell->refreshCell = [self = Ref(this), cell, dataIndex, cellIndex] {
    if (self) self->Fill(cell, dataIndex, cellIndex);
  };
  Fill(cell, dataIndex, cellIndex);
  return cell;
}

// Copies the template's whole object and returns the cell component on the copy. It neither fills
// the copy nor sets its refreshCell; that is left to the caller.
Ref<ListViewCell> ListViewSimpleDelegate::CreateCell() const {
  return Instantiate(cellPrefab->Owner())->GetComponent<ListViewCell>();
}

// Shared by the first fill and by later refreshes, so both treat errors alike. After an error the
// cell keeps whatever the script had set up to then, and GetCellView still returns it.
void ListViewSimpleDelegate::Fill(const Ref<ListViewCell>& cell, int dataIndex, int cellIndex) const {
  try {
    if (const auto fill = CellRefreshDel) fill(cell, dataIndex, cellIndex);
  } catch (const std::exception& error) {
    Log::Error("{}", Log::Reason(error));
  }
}

void Describe(TypeBuilder<ListViewCell>& type) {
  type.About(
          "A cell of a ListViewSimpleDelegate's list: one cell shows many items in turn, and remembers how to refill itself.")
      .Base<CellView>();
}
OSTRADA_REGISTER(ListViewCell);

void Describe(TypeBuilder<ListViewSimpleDelegate>& type) {
  using Self = ListViewSimpleDelegate;
  type.About(
          "The data source of the RecyclingList on its object, answered by script functions; add it after the list, or it logs \"… has no RecyclingList\" and shows no cells.")
      .Base<ListDataSource>()
      .Field("cellPrefab", &Self::cellPrefab)
      .SceneOnly()
      .Property("CellPrefab", &Self::cellPrefab)
      .Note("The template of the cells; without one no cell is made, and each logs an error.")
      .Property("NumberOfCellsDel", &Self::NumberOfCellsDel)
      .Note("Without it the list has no cells.")
      .Property("CellSizeDel", &Self::CellSizeDel)
      .Note("Without it, or when it raises, a cell is as long as its template ({} without one).", kSizeWithoutTemplate)
      .Property("CellRefreshDel", &Self::CellRefreshDel)
      .Method("CreateCell", &Self::CreateCell)
      .Note("A copy of the template that is no part of the list.");
}
OSTRADA_REGISTER(ListViewSimpleDelegate);
OSTRADA_REGISTER_DELEGATE("ListViewSimpleDelegate.NumberOfCellsDelegate", ListViewSimpleDelegate::NumberOfCellsDelegate,
                          {}, "Asked for the number of items, in the list's first frame and at each ReloadData.");
OSTRADA_REGISTER_DELEGATE(
    "ListViewSimpleDelegate.CellSizeDelegate", ListViewSimpleDelegate::CellSizeDelegate, {"dataIndex"},
    "Asked for an item's length along the list, in canvas units; dataIndex counts from 0, and a length below 1 counts as 1.");
// The parameter names stand in the order of the delegate's arguments, so a change to one needs the
// same change to the other.
OSTRADA_REGISTER_DELEGATE(
    "ListViewSimpleDelegate.CellRefreshDelegate", ListViewSimpleDelegate::CellRefreshDelegate,
    {"cell", "dataIndex", "cellIndex"},
    "Fills a cell as it comes into view, and again when the list refreshes it; the cell is never nil, dataIndex counts from 0 and cellIndex equals it.");

}  // namespace ostrada

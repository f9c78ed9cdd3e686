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

int ListViewSimpleDelegate::GetNumberOfCells(RecyclingList&) {
  const auto count = NumberOfCellsDel;
  return count ? count() : 0;
}

float ListViewSimpleDelegate::GetCellViewSize(RecyclingList& list, int dataIndex) {
  try {
    if (const auto size = CellSizeDel) return static_cast<float>(size(dataIndex));
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
  const RectTransform* rectangle = cellPrefab ? RectTransform::From(&cellPrefab->Node()) : nullptr;
  if (!rectangle) return kSizeWithoutTemplate;
  return list.scrollDirection == ScrollDirection::Horizontal ? rectangle->Size().x : rectangle->Size().y;
}

Ref<CellView> ListViewSimpleDelegate::GetCellView(RecyclingList& list, int dataIndex, int cellIndex) {
  const Ref<ListViewCell> cell = list.GetCellView(*cellPrefab).As<ListViewCell>();
  cell->refreshCell = [self = Ref(this), cell, dataIndex, cellIndex] {
    if (self) self->Fill(cell, dataIndex, cellIndex);
  };
  Fill(cell, dataIndex, cellIndex);
  return cell;
}

Ref<ListViewCell> ListViewSimpleDelegate::CreateCell() const {
  return Instantiate(cellPrefab->Owner())->GetComponent<ListViewCell>();
}

void ListViewSimpleDelegate::Fill(const Ref<ListViewCell>& cell, int dataIndex, int cellIndex) const {
  try {
    if (const auto fill = CellRefreshDel) fill(cell, dataIndex, cellIndex);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

void Describe(TypeBuilder<ListViewCell>& type) { type.Base<CellView>(); }
OSTRADA_REGISTER(ListViewCell);

void Describe(TypeBuilder<ListViewSimpleDelegate>& type) {
  using Self = ListViewSimpleDelegate;
  type.Base<ListDataSource>()
      .Field("cellPrefab", &Self::cellPrefab)
      .SceneOnly()
      .Property("CellPrefab", &Self::cellPrefab)
      .Property("NumberOfCellsDel", &Self::NumberOfCellsDel)
      .Property("CellSizeDel", &Self::CellSizeDel)
      .Property("CellRefreshDel", &Self::CellRefreshDel)
      .Method("CreateCell", &Self::CreateCell);
}
OSTRADA_REGISTER(ListViewSimpleDelegate);
OSTRADA_REGISTER_DELEGATE("ListViewSimpleDelegate.NumberOfCellsDelegate",
                          ListViewSimpleDelegate::NumberOfCellsDelegate);
OSTRADA_REGISTER_DELEGATE("ListViewSimpleDelegate.CellSizeDelegate", ListViewSimpleDelegate::CellSizeDelegate);
OSTRADA_REGISTER_DELEGATE("ListViewSimpleDelegate.CellRefreshDelegate", ListViewSimpleDelegate::CellRefreshDelegate);

}  // namespace ostrada

#pragma once

#include <functional>

#include "platform/ui/controls/recycling_list.h"

namespace ostrada {

/// A cell that remembers how to fill itself again.
class ListViewCell : public CellView {
 public:
  std::function<void()> refreshCell;

  void RefreshCellView() override;
};

/// Beside a recycling list: passes the list's three questions on to a script. An error in the script's answer about one
/// cell is logged, and the list goes on.
class ListViewSimpleDelegate : public ListDataSource {
 public:
  using NumberOfCellsDelegate = std::function<int()>;
  using CellSizeDelegate = std::function<int(int dataIndex)>;
  using CellRefreshDelegate = std::function<void(Ref<ListViewCell> cell, int dataIndex, int cellIndex)>;

  Ref<ListViewCell> cellPrefab;
  NumberOfCellsDelegate NumberOfCellsDel;  ///< Without it the list is empty.
  CellSizeDelegate CellSizeDel;            ///< Without it the cells have their template's size.
  CellRefreshDelegate CellRefreshDel;

  int GetNumberOfCells(RecyclingList& list) override;
  float GetCellViewSize(RecyclingList& list, int dataIndex) override;
  Ref<CellView> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

  /// A copy of the template that is no part of the list.
  Ref<ListViewCell> CreateCell() const;

  void Awake() override { Owner().RequireComponent<RecyclingList>()->SetDataSource(this); }

 private:
  void Fill(const Ref<ListViewCell>& cell, int dataIndex, int cellIndex) const;
};

}  // namespace ostrada

#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/tween.h"

namespace ostrada {

class RecyclingList;

/// On the root of a cell's template. One cell shows many items in turn.
class CellView : public Behaviour {
 public:
  int DataIndex() const { return data_index_; }

  /// The list wants the same item shown afresh.
  virtual void RefreshCellView() {}

 private:
  friend class RecyclingList;

  Ref<CellView> template_;
  int data_index_ = 0;
};

/// A component that tells a list what it holds.
class ListDataSource : public Behaviour {
 public:
  virtual int GetNumberOfCells(RecyclingList& list) = 0;
  /// Along the scroll direction, in canvas units.
  virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
  /// A cell from `RecyclingList::GetCellView`, filled in. The list does not loop, so the two indexes are the same.
  virtual Ref<CellView> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

enum class ScrollDirection { Vertical, Horizontal };

/// Where and how a list jumps to an item.
struct ListJump {
  float scrollerOffset = 0;  ///< The fraction of the view, from its start, at which the item comes to rest.
  float cellOffset = 0;      ///< The fraction of the item that lies there.
  bool useSpacing = true;    ///< Whether the gaps on both sides count as part of the item.
  Ease tweenType = Ease::Linear;
  float tweenTime = 0;  ///< Seconds; 0 for at once.
  std::function<void()> jumpComplete;
};

/// Beside a `ScrollRect`: a list, running down or to the right, that has cells only for the items in view and reuses
/// them as it scrolls. A frame's work does not grow with the number of items. It makes the scroll view's content if
/// there is none.
class RecyclingList : public Behaviour {
 public:
  // These two are read by a reload.
  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  float spacing = 0;

  /// The list reloads before it is next drawn.
  void SetDataSource(const Ref<ListDataSource>& source);

  /// Asks for the number and sizes of the items again, and shows them from that fraction of the way down the list.
  /// From inside the data source, and before the list is created, it takes effect in the next late update.
  void ReloadData(float position_factor = 0);
  void RefreshActiveCellViews();

  /// For the data source: a spare cell that was made from that template, or a new one.
  Ref<CellView> GetCellView(CellView& cell_template);

  int NumberOfCells() const { return static_cast<int>(starts_.size()) - 1; }
  /// How far the view is from the list's start, in canvas units.
  float ScrollPosition() const;
  void SetScrollPosition(float position);

  /// It leaves the list to a player who is dragging it. An index outside the list means the nearer end.
  void JumpToDataIndex(int dataIndex, ListJump jump = {});
  /// It takes the list out of the player's hand.
  void ForceJumpToDataIndex(int dataIndex, ListJump jump = {});

  void Awake() override;
  void LateUpdate() override;

 private:
  int Axis() const { return vertical_ ? 1 : 0; }
  RectTransform& Content() const { return *scroll_->content; }
  float ViewLength() const;
  float FurthestPosition() const;
  float CellSize(int index) const { return static_cast<float>(starts_[index + 1] - starts_[index] - gap_); }

  void Reload(float position_factor);
  void Measure();
  void ShowCellsInView();
  Ref<CellView> NewCell(int index);
  void Recycle(const Ref<CellView>& cell);
  void StopJump() const;

  Ref<ScrollRect> scroll_;
  Ref<ListDataSource> source_;
  bool vertical_ = true;
  double gap_ = 0;
  std::vector<double> starts_{0};    ///< Where each item begins, and last, where one more would.
  std::deque<Ref<CellView>> shown_;  ///< For the items from `first_shown_` on.
  int first_shown_ = 0;
  std::vector<Ref<CellView>> spare_;
  std::optional<float> reload_due_;
  bool busy_ = false;  ///< Cells are being changed, which runs scripts that may call back.
  std::shared_ptr<Tween> jump_;
};

}  // namespace ostrada

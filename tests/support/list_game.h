#pragma once

#include "support/ui_game.h"
#include "ui/lists/list_view.h"

namespace ostrada {

/// A list of 500 by 500 pixels in the screen's lower left corner, whose cells a script labels with their indexes. A
/// cell is 100 pixels long. Scripts have the globals `list`, `source` and `count`.
class ListGame : public UiGame {
 public:
  ListGame(int count, ScrollDirection direction, GameOptions options = {})
      : UiGame(std::move(options)), list(AddScrollView({0, 0, 500, 500})->Owner().AddComponent<RecyclingList>()) {
    list->scrollDirection = direction;
    const Ref<ListViewCell> cell = Add<ListViewCell>({0, 0, 100, 100});
    cell->Owner().SetActive(false);
    cell->Owner().AddComponent<Text>()->color = kBlack;
    const Ref<ListViewSimpleDelegate> source = list->Owner().AddComponent<ListViewSimpleDelegate>();
    source->cellPrefab = cell;

    SetGlobal("list", list);
    SetGlobal("source", source);
    SetGlobal("count", count);
    Lua(R"(source.NumberOfCellsDel = function() return count end
           source.CellRefreshDel = function(cell, index)
             cell:GetComponent(Engine.Text).text = (prefix or "") .. index
           end)");
    RunFrames(1);
  }

  Ref<RecyclingList> list;
};

}  // namespace ostrada

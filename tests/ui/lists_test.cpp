/*
 * Scrolls, drags and reloads lists of recycled cells and paged views, and reads the outcome from
 * the labels on the screen or from the scroll position. The recycling list gets its sizes, count
 * and contents from Lua callbacks, which the tests replace or make fail. The paged views are
 * driven by finger drags whose length and number of frames decide the page.
 */
#include <gmock/gmock.h>

#include "support/list_game.h"
#include "ui/lists/list_view_page_scroll.h"
#include "ui/lists/page_view.h"

namespace ostrada {
namespace {

// Something must be under the point; what has no Text there reads as "none".
std::string LabelAt(Vector2 screen) {
  const Ref<Text> label = EventSystem::Raycast(screen).gameObject->GetComponent<Text>();
  return label ? label->text : "none";
}

TEST(RecyclingList, AHundredThousandItemsNeedOnlyTheCellsInView) {
  ListGame game(100'000, ScrollDirection::Vertical);
  EXPECT_EQ(LabelAt({50, 450}), "0");
  // Cells are 100 high in a view of 500. At position 250, the point 5 below the top is at 255, in
  // cell 2, and the one 495 below it at 745, in cell 7. Each row starts from the state that the
  // row before left.
  for (auto [script, top, bottom] : {std::tuple{"list.ScrollPosition = 250", "2", "7"},
                                     {"list:JumpToDataIndex(77777)", "77777", "77781"},
                                     {"list.ScrollPosition = list.ScrollPosition - 30", "77776", "77781"},
                                     {"list:JumpToDataIndex(1e9)", "99995", "99999"},
                                     {"prefix = '#' list:RefreshActiveCellViews()", "#99995", "#99999"},
                                     {"count = 2 list:ReloadData()", "#0", "none"}}) {
    game.Lua(script);
    game.RunFrames(1);
    EXPECT_EQ(LabelAt({50, 495}), top) << script;
    EXPECT_EQ(LabelAt({450, 5}), bottom) << script;
  }
  // Inactive cells are counted too. A view that cuts through cells at both ends shows six, so no
  // more than that were ever made.
  EXPECT_EQ(game.list->Owner().GetComponentsInChildren<ListViewCell>(true).size(), 6u);
}

TEST(RecyclingList, ItOutlastsScriptsThatFailOrCallBack) {
  ListGame game(10, ScrollDirection::Horizontal);
  // Lua counts from 1, hence the index plus one. Cell 0 is 50 wide, cell 2 has no width, and cell
  // 1 and all from 3 on raise the error.
  game.Lua(R"(source.CellSizeDel = function(index) return assert(({50, false, 0})[index + 1], "no size") end
              list:ReloadData())");
  // Cell 1 takes a width of its own despite the error: it is still there at 149, and cell 3
  // follows by 152, as cell 2 takes no room.
  EXPECT_EQ(LabelAt({49, 10}) + LabelAt({149, 10}) + LabelAt({152, 10}), "013");
  // Once for cell 1 and once for each of the cells 3 to 9.
  EXPECT_EQ(game.Logged("no size"), 8);

  // The callback removes itself and the count before it reloads the list from within, so its error
  // comes once and the list ends up empty.
  game.Lua(R"(source.CellRefreshDel = function(cell)
                source.CellRefreshDel, source.NumberOfCellsDel = nil, nil
                list:ReloadData() list:RefreshActiveCellViews() error("no content")
              end
              list:ReloadData())");
  game.RunFrames(1);
  EXPECT_EQ(game.Logged("no content"), 1);
  EXPECT_EQ(LabelAt({10, 10}), "none");
}

TEST(ListViewPageScroll, ALongOrQuickDragTurnsThePageAndAnyOtherReturns) {
  ListGame game(15, ScrollDirection::Horizontal);
  const Ref<ListViewPageScroll> pages = game.list->Owner().AddComponent<ListViewPageScroll>();
  game.Drag({400, 100}, {300, 100}, 2);  // There are no pages yet.
  game.SetGlobal("pages", pages);
  game.Lua(
      "pages:SetPageCount(3) pages:JumpToPageImmidate(0) "
      "pages.JumpToPageEvent:AddListener(function(page) reported = page end)");
  // Each drag starts on the page where the last one ended. Slowly, over 90 frames, 60 pixels
  // spring back and 100 turn the page; in 5 frames 60 are enough. There is no page after 2, so the
  // fifth drag returns to it.
  for (auto [pixels, frames, page] :
       {std::tuple{100, 90, 0}, {-60, 90, 0}, {-100, 90, 1}, {-60, 5, 2}, {-100, 5, 2}, {60, 5, 1}}) {
    game.Drag({250, 100}, {250 + pixels, 100}, frames);
    game.RunSeconds(0.5);
    EXPECT_EQ(game.Lua<int>("return reported"), page) << pixels;
    EXPECT_EQ(game.list->ScrollPosition(), page * 500) << pixels;
  }
  // Pages run from 0 to 2, so 3 and -1 are ignored. The immediate jump moves the list to 1000 but
  // leaves GetNowPage() at 1.
  game.Lua("pages:JumpToPage(3) pages:JumpToPage(-1) pages:JumpToPageImmidate(2)");
  EXPECT_EQ(game.list->ScrollPosition(), 1000);
  EXPECT_EQ(pages->GetNowPage(), 1);
}

TEST(PageView, ItEasesToTheNearestPage) {
  UiGame game;
  const Ref<ScrollRect> scroll = game.AddScrollView({0, 0, 400, 100});
  scroll->content = game.AddRectangle({0, 0, 2000, 100}, scroll);
  const Ref<PageView> pages = scroll->Owner().AddComponent<PageView>();
  std::vector<int> changes;
  pages->OnPageChanged = [&](int page) { changes.push_back(page); };
  // Refused, since there are no pages before ReDo(); this logs the first of the two messages
  // counted below.
  EXPECT_FALSE(pages->pageTo(0));
  pages->ReDo(5);
  // The content can move by 2000 - 400 = 1600, so five pages lie 0.25 apart. A drag of 100 is
  // under half a page and returns, 200 is just enough for page 1, and 380 leads on from there to
  // page 2.
  for (auto [pixels, position] : {std::pair{-100, 0.0f}, {-200, 0.25f}, {-380, 0.5f}}) {
    game.Drag({390, 50}, {390 + pixels, 50}, 10);
    game.RunSeconds(1.1);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, position) << pixels;
  }
  EXPECT_TRUE(pages->pageTo(4));
  EXPECT_FALSE(pages->ChangePageByStep(true));
  EXPECT_EQ(game.Logged("页码不存在"), 2);
  // The return to page 0 is not reported, nor is the refused step past page 4.
  EXPECT_THAT(changes, testing::ElementsAre(1, 2, 4));

  // With nothing left to scroll, turning to a page must leave the content where it is.
  scroll->content->SetLength(0, 400);  // No wider than the view.
  pages->ReDo(5);
  pages->pageTo(2);
  game.RunSeconds(1.1);
  EXPECT_EQ(scroll->content->OffsetMin().x, 0);
}

}  // namespace
}  // namespace ostrada

// The tile pane: its grid, selection frame, clicks, scrolling, modes and pop-up menus.

#include "pane_fixture.h"

namespace qnm::test {
namespace {

using TilePaneTest = PaneTest;

// At the fake port's 782 x 566 client the pane is 203 x 241 pixels: 25 columns, 30 rows.
TEST_F(TilePaneTest, GridShowsTheTilesFromTheScrollPositionAndLeavesTheRestBackground) {
    NewProject(10, 10, 60);
    const Surface& s = Paint();
    ASSERT_EQ(s.Width(), 203);
    ASSERT_EQ(s.Height(), 241);
    const struct {
        int k, r, tile;
    } cells[] = {{1, 0, 1}, {24, 0, 24}, {0, 1, 25}, {9, 2, 59}};
    for (const auto& c : cells)
        for (int y : {1, 4, 6})
            for (int x : {1, 3, 6})
                EXPECT_EQ(s.GetPixel(c.k * 8 + x, c.r * 8 + y), TileColour(c.tile, x, y))
                    << "cell " << c.k << "," << c.r << " pixel " << x << "," << y;
    EXPECT_EQ(s.GetPixel(10 * 8 + 3, 2 * 8 + 3), kBackground);  // past the last tile
    EXPECT_EQ(s.GetPixel(201, 3), kBackground);                 // the strip right of column 24
    EXPECT_EQ(s.GetPixel(3, 240), kBackground);                 // below row 29
}

TEST_F(TilePaneTest, CurrentTileHasADottedFrameInTheConfiguredColourOnAContrastingLine) {
    NewProject(10, 10, 60);
    ClickCell(3, 1);
    EXPECT_EQ(editor.tilePane.curTile, 28);
    const Surface& s = Paint();
    const int x0 = 24, y0 = 8;
    const uint32_t white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);
    for (Point p : {Point{0, 0}, Point{2, 0}, Point{7, 0}, Point{7, 7}, Point{0, 7}})
        EXPECT_EQ(s.GetPixel(x0 + p.x, y0 + p.y), kRed) << p;
    // Between the red dots the line is white, the contrast of a dark red, so the frame shows on
    // red tiles too; every pixel of the ring is one or the other.
    EXPECT_EQ(s.GetPixel(x0 + 1, y0), white);
    for (int i = 0; i < 8; ++i)
        for (Point p : {Point{i, 0}, Point{i, 7}, Point{0, i}, Point{7, i}}) {
            const uint32_t c = s.GetPixel(x0 + p.x, y0 + p.y);
            EXPECT_TRUE(c == kRed || c == white) << p;
        }
    EXPECT_EQ(s.GetPixel(x0 + 3, y0 + 3), TileColour(28, 3, 3));
    EXPECT_EQ(s.GetPixel(x0 + 1, y0 + 1), TileColour(28, 1, 1));  // the frame is one pixel thick
    EXPECT_EQ(s.GetPixel(0, 0), TileColour(0, 0, 0));  // the former current tile lost its frame

    editor.settings.configuration.color = 0x00FF00;  // a light green: a black line beneath
    const Surface& green = Paint();
    EXPECT_EQ(green.GetPixel(x0, y0), Rgb(0, 255, 0));
    EXPECT_EQ(green.GetPixel(x0 + 1, y0), black);
}

TEST_F(TilePaneTest, ClicksSelectOnlyWholeCellsThatHoldATile) {
    NewProject(10, 10, 60);
    const Rect pane = PaneRect();
    const struct {
        const char* what;
        int x, y;
        int expected;
    } cases[] = {
        {"cell (3, 1)", pane.left + 27, pane.top + 12, 28},
        {"last whole cell of the first row", pane.left + 199, pane.top, 24},
        {"partial column", pane.left + 201, pane.top + 2, 0},
        {"partial row", pane.left + 2, pane.top + 240, 0},
        {"empty cell of the last row", pane.left + 11 * 8 + 1, pane.top + 2 * 8 + 1, 0},
        {"left of the pane", pane.right, pane.top + 2, 0},
    };
    for (const auto& c : cases) {
        editor.InitDrawTilesEdit(0);
        editor.OnLButtonDown(kMkLButton, c.x, c.y);
        EXPECT_EQ(editor.tilePane.curTile, c.expected) << c.what;
    }
}

TEST_F(TilePaneTest, DraggingMovesTheCurrentTileAlong) {
    NewProject(10, 10, 60);
    ClickCell(1, 0);
    const Rect pane = PaneRect();
    editor.OnMouseMove(kMkLButton, pane.left + 2 * 8 + 2, pane.top + 1 * 8 + 2);
    EXPECT_EQ(editor.tilePane.curTile, 27);
    editor.OnMouseMove(0, pane.left + 5 * 8 + 2, pane.top + 2);
    EXPECT_EQ(editor.tilePane.curTile, 27);  // without the button a move selects nothing
}

TEST_F(TilePaneTest, DeleteModeAndOtherTabsIgnoreClicksInThePane) {
    NewProject(10, 10, 60);
    ClickCell(4, 0);
    editor.OnCommand(kButtonDelete);
    EXPECT_EQ(editor.tilePane.curTile, 0);  // choosing "Delete" makes tile 0 current at once
    ClickCell(4, 0);
    EXPECT_EQ(editor.tilePane.curTile, 0);

    editor.OnCommand(kButtonInfo);
    ClickTab(kTabTile, 1);
    ClickCell(2, 0);
    EXPECT_EQ(editor.tilePane.curSpr, 0);
    EXPECT_EQ(editor.tilePane.curTile, -1);
}

TEST_F(TilePaneTest, ScrollingMovesByRowsAndTheFrameFollowsItsTile) {
    NewProject(10, 10, 1000);  // 40 rows of 25: 10 rows beyond the 30 shown
    EXPECT_EQ(port.Control(kScrollTile).scroll, (ScrollInfo{0, 250, 25, 0, true}));
    ClickCell(2, 0);
    editor.OnVScroll(kSbLineDown, 0, kScrollTile);
    EXPECT_EQ(port.Control(kScrollTile).scroll.position, 25);
    const Surface& s = Paint();
    EXPECT_EQ(s.GetPixel(17, 1), TileColour(27, 1, 1));
    EXPECT_EQ(s.GetPixel(16, 0), TileColour(27, 0, 0));  // tile 2 is out of view: no frame anywhere
    EXPECT_EQ(editor.tilePane.curTile, 2);

    editor.OnVScroll(kSbThumbTrack, 200, kScrollTile);  // the thumb moves nothing
    EXPECT_EQ(port.Control(kScrollTile).scroll.position, 25);
    editor.OnVScroll(kSbPageUp, 0, kScrollTile);
    EXPECT_EQ(port.Control(kScrollTile).scroll.position, 0);
    EXPECT_EQ(Paint().GetPixel(16, 0), kRed);  // back in view with its frame
    editor.OnVScroll(kSbLineUp, 0, kScrollTile);
    EXPECT_EQ(port.Control(kScrollTile).scroll.position, 0);
    for (int i = 0; i < 12; ++i) editor.OnVScroll(kSbPageDown, 0, kScrollTile);
    EXPECT_EQ(port.Control(kScrollTile).scroll.position, 250);
    EXPECT_EQ(port.invalidated.back(), kDrawTiles);
}

TEST_F(TilePaneTest, APaneSmallerThanATileDrawsAndSelectsNothing) {
    WriteFile(dir / "wide.qnt", QntFile(3, 208, 8));  // wider than the 203-pixel pane
    ASSERT_TRUE(editor.newMap.CreateNew_Map(4, 4, dir / "wide.qnt"));
    const Surface& s = Paint();
    for (Point p : {Point{0, 0}, Point{100, 4}, Point{202, 240}}) EXPECT_EQ(s.GetPixel(p.x, p.y), kBackground) << p;
    EXPECT_EQ(port.Control(kScrollTile).scroll, ScrollInfo{});
    editor.InitDrawTilesEdit(1);
    ClickCell(0, 0);
    EXPECT_EQ(editor.tilePane.curTile, 1);
}

// What the tab changes leave on the three mode buttons.
TEST_F(TilePaneTest, TabChangesSetTheModeButtons) {
    NewProject(10, 10);
    const struct {
        int tab;
        bool group;
        bool info, edit, del;
        int mode;
    } cases[] = {
        {0, false, true, true, true, 1},   {1, false, true, true, true, 1},
        {2, false, false, false, false, 0}, {0, true, true, true, true, 1},
        {1, true, true, true, true, 1},    {2, true, false, true, false, 2},
    };
    for (const auto& c : cases) {
        if (c.group && editor.project.groupHeader.count == 0) {
            ClickTab(kTabTile, 2);
            port.dialogScripts.push_back({DialogStep::Click(kDialogOk)});
            editor.OnCommand(kCmdAddGroup);
            ASSERT_EQ(editor.project.groupHeader.count, 1u);
        }
        ClickTab(kTabTile, c.tab);
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.group ? " with a group" : " without groups"));
        EXPECT_EQ(port.Control(kButtonInfo).enabled, c.info);
        EXPECT_EQ(port.Control(kButtonEdit).enabled, c.edit);
        EXPECT_EQ(port.Control(kButtonDelete).enabled, c.del);
        EXPECT_EQ(editor.tilePane.GetEditMode(), c.mode);
        EXPECT_EQ(port.Control(kButtonInfo).pushed, c.mode == 1);
        EXPECT_EQ(port.Control(kButtonEdit).pushed, c.mode == 2);
        EXPECT_EQ(port.Control(kButtonDelete).pushed, false);
    }
}

TEST_F(TilePaneTest, ModeButtonsPushTheirModeAndNothingWorksWithoutAProject) {
    editor.OnCommand(kButtonEdit);
    EXPECT_EQ(editor.tilePane.GetEditMode(), 0);
    EXPECT_FALSE(port.Control(kButtonEdit).pushed);
    EXPECT_FALSE(port.Control(kButtonInfo).enabled);
    Paint();
    EXPECT_EQ(editor.tilePane.hDrawTiles.GetPixel(5, 5), kBackground);

    NewProject(10, 10);
    for (int id : {kButtonEdit, kButtonDelete, kButtonInfo}) {
        editor.OnCommand(id, 5);  // any notification code sets the mode again
        EXPECT_EQ(editor.tilePane.GetEditMode(), id - kButtonInfo + 1);
        for (int b : {kButtonInfo, kButtonEdit, kButtonDelete}) EXPECT_EQ(port.Control(b).pushed, b == id);
    }
}

TEST_F(TilePaneTest, SwitchingToSpritesOrGroupsShowsItemZeroOrNothing) {
    NewProject(10, 10);
    ClickTab(kTabTile, 1);
    EXPECT_EQ(editor.tilePane.curSpr, 0);
    EXPECT_EQ(editor.GetCurTile(), 0);
    ClickTab(kTabTile, 2);
    EXPECT_EQ(editor.tilePane.curGroup, -1);
    EXPECT_EQ(editor.GetCurTile(), -1);
    EXPECT_EQ(Paint().GetPixel(10, 10), kBackground);
}

TEST_F(TilePaneTest, PopUpMenusFollowTheTabAndSendTheChosenCommand) {
    NewProject(10, 10);
    const Rect pane = PaneRect();
    editor.OnContextMenu(pane.left + 5, pane.top + 5);
    ASSERT_EQ(port.popups.size(), 1u);
    EXPECT_EQ(port.popups[0].name, "TILE");
    ASSERT_EQ(port.popups[0].items.size(), 2u);
    EXPECT_EQ(port.popups[0].items[0].id, kCmdExportTilesBitmap);
    EXPECT_EQ(port.popups[0].items[1].text, "Export Binary");
    EXPECT_EQ(port.popupPoints[0], (Point{pane.left + 5, pane.top + 5}));

    ClickTab(kTabTile, 2);
    port.popupAnswers.push_back(kCmdEditGroup);  // greyed without groups: can't be chosen
    editor.OnContextMenu(pane.left + 5, pane.top + 5);
    EXPECT_EQ(port.popups.back().name, "GROUP");
    EXPECT_FALSE(port.popups.back().items[1].enabled);
    EXPECT_EQ(port.Control(kTabMap).items.size(), 4u);

    port.popupAnswers.push_back(kCmdAddGroup);
    port.dialogScripts.push_back({DialogStep::Click(kDialogOk)});
    editor.OnContextMenu(pane.left + 5, pane.top + 5);
    ASSERT_EQ(port.dialogs.size(), 1u);
    EXPECT_EQ(port.dialogs[0].caption, "New Group...");

    ClickTab(kTabTile, 2);
    editor.OnContextMenu(pane.left + 5, pane.top + 5);
    const PopupMenu& groups = port.popups.back();
    ASSERT_EQ(groups.items.size(), 4u);
    EXPECT_TRUE(groups.items[0].enabled);
    EXPECT_TRUE(groups.items[1].enabled);   // Edit Group
    EXPECT_TRUE(groups.items[2].enabled);   // Delete Group
    EXPECT_TRUE(groups.items[3].enabled);   // Export Group Bitmap
}

}  // namespace
}  // namespace qnm::test

// The tile pane: its grid, selection frame, clicks, scrolling, modes and pop-up menus.

#include "pane_fixture.h"

namespace qnm::test {
namespace {

using TilePaneTest = PaneTest;

// At the fake port's 782 x 566 client the pane is 203 x 241 pixels: 25 columns, 30 rows.
TEST_F(TilePaneTest, GridShowsTheTilesFromTheScrollPositionAndLeavesTheRestBackground) {
    // With 25 columns, 60 tiles fill rows 0 and 1 and leave tiles 50 to 59 in columns 0 to 9 of
    // row 2.
    NewProject(10, 10, 60);
    const Surface& s = Paint();
    ASSERT_EQ(s.Width(), 203);
    ASSERT_EQ(s.Height(), 241);
    const struct {
        // The expected tile is r * 25 + k, so cell (9, 2) holds 2 * 25 + 9 = 59, the last one.
        // Cell (0, 0) is left out because tile 0 is current after opening and carries the frame.
        int k, r, tile;
    } cells[] = {{1, 0, 1}, {24, 0, 24}, {0, 1, 25}, {9, 2, 59}};
    for (const auto& c : cells)
        for (int y : {1, 4, 6})
            for (int x : {1, 3, 6})
                EXPECT_EQ(s.GetPixel(c.k * 8 + x, c.r * 8 + y), TileColour(c.tile, x, y))
                    << "cell " << c.k << "," << c.r << " pixel " << x << "," << y;
    // Cell (10, 2) would be index 60, the first one without a tile.
    EXPECT_EQ(s.GetPixel(10 * 8 + 3, 2 * 8 + 3), kBackground);  // past the last tile
    // 25 columns of 8 pixels end at x = 199, which leaves x = 200 to 202 without a cell; likewise
    // 30 rows end at y = 239, so y = 240 is the one spare line.
    EXPECT_EQ(s.GetPixel(201, 3), kBackground);                 // the strip right of column 24
    EXPECT_EQ(s.GetPixel(3, 240), kBackground);                 // below row 29
}

TEST_F(TilePaneTest, CurrentTileHasADottedFrameInTheConfiguredColourOnAContrastingLine) {
    NewProject(10, 10, 60);
    // Column 3 of row 1 is tile 1 * 25 + 3 = 28, and its cell starts at pixel (24, 8), the x0 and
    // y0 used below.
    ClickCell(3, 1);
    EXPECT_EQ(editor.state().currentTile, 28);
    const Surface& s = Paint();
    const int x0 = 24, y0 = 8;
    const uint32_t white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);
    // All four corners are red, although (7, 0) lies an odd distance from (0, 0); strict
    // alternation along the top side would make it white.
    for (Point p : {Point{0, 0}, Point{2, 0}, Point{7, 0}, Point{7, 7}, Point{0, 7}})
        EXPECT_EQ(s.GetPixel(x0 + p.x, y0 + p.y), kRed) << p;
    // Between the red dots the line is white, the contrast of a dark red, so the frame shows on
    // red tiles too; every pixel of the ring is one or the other.
    EXPECT_EQ(s.GetPixel(x0 + 1, y0), white);
    // The four sides of 8 pixels cover the 28 pixels of the ring, the corners twice.
    for (int i = 0; i < 8; ++i)
        for (Point p : {Point{i, 0}, Point{i, 7}, Point{0, i}, Point{7, i}}) {
            const uint32_t c = s.GetPixel(x0 + p.x, y0 + p.y);
            EXPECT_TRUE(c == kRed || c == white) << p;
        }
    EXPECT_EQ(s.GetPixel(x0 + 3, y0 + 3), TileColour(28, 3, 3));
    EXPECT_EQ(s.GetPixel(x0 + 1, y0 + 1), TileColour(28, 1, 1));  // the frame is one pixel thick
    EXPECT_EQ(s.GetPixel(0, 0), TileColour(0, 0, 0));  // the former current tile lost its frame

    // Only the setting changes here, with no new selection, so the next paint has to read the
    // colour afresh.
    editor.settings.configuration.color = 0x00FF00;  // a light green: a black line beneath
    // Paint returns a reference to the pane's own surface, so s and green are the same picture.
    // Checks on the red frame must come before this call.
    const Surface& green = Paint();
    EXPECT_EQ(green.GetPixel(x0, y0), Rgb(0, 255, 0));
    EXPECT_EQ(green.GetPixel(x0 + 1, y0), black);
}

TEST_F(TilePaneTest, ClicksSelectOnlyWholeCellsThatHoldATile) {
    NewProject(10, 10, 60);
    const Rect pane = PaneRect();
    // Offsets divide by 8 to give the cell: (27, 12) is column 3, row 1, and x = 199 is still
    // column 24. x = 201 would be column 25 and y = 240 row 30, both cut off by the pane's edge,
    // while cell (11, 2) would be tile 61 of 60.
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
        // Going back to tile 0 before each click makes an expected 0 mean that the click changed
        // nothing. Otherwise the 28 of the first case would carry over into the later ones.
        editor.SelectItem(0);
        input.Click({c.x, c.y});
        EXPECT_EQ(editor.state().currentTile, c.expected) << c.what;
    }
}

TEST_F(TilePaneTest, DraggingMovesTheCurrentTileAlong) {
    NewProject(10, 10, 60);
    const Rect pane = PaneRect();
    // The press lands in cell (1, 0), tile 1; the move then reaches cell (2, 1), which is 25 + 2 =
    // 27.
    input.Press({pane.left + 1 * 8 + 4, pane.top + 4});
    input.Move({pane.left + 2 * 8 + 2, pane.top + 1 * 8 + 2}, true);
    EXPECT_EQ(editor.state().currentTile, 27);
    // This point lies in cell (5, 0), so a move that wrongly selected would show tile 5 instead of
    // 27.
    input.Move({pane.left + 5 * 8 + 2, pane.top + 2}, false);
    EXPECT_EQ(editor.state().currentTile, 27);  // without the button a move selects nothing
}

TEST_F(TilePaneTest, DeleteModeAndOtherTabsIgnoreClicksInThePane) {
    NewProject(10, 10, 60);
    // Tile 4 is made current first, so that the 0 after the mode change is a real change and not
    // the starting value.
    ClickCell(4, 0);
    editor.SetMode(EditMode::Delete);
    EXPECT_EQ(editor.state().currentTile, 0);  // choosing "Delete" makes tile 0 current at once
    ClickCell(4, 0);
    EXPECT_EQ(editor.state().currentTile, 0);

    // Delete mode is left before the tab changes, so that the ignored click below is down to the
    // tab and not the mode.
    editor.SetMode(EditMode::Info);
    editor.SelectPaneTab(PaneTab::Sprites);
    // Cell (2, 0) would be item 2 if the Sprites tab took clicks as the tile grid does; sprite 0
    // stays current.
    ClickCell(2, 0);
    EXPECT_EQ(editor.state().currentSprite, 0);
    EXPECT_EQ(editor.state().currentTile, -1);
}

TEST_F(TilePaneTest, ScrollingMovesByRowsAndTheFrameFollowsItsTile) {
    NewProject(10, 10, 1000);  // 40 rows of 25: 10 rows beyond the 30 shown
    // The bar counts tiles, not rows: 10 hidden rows of 25 make the 250, and one step moves the
    // position by 25.
    EXPECT_EQ(editor.PaneScrollBar(), (ScrollBarState{250, 25, 0, true}));
    ClickCell(2, 0);
    editor.ScrollPane(1);
    EXPECT_EQ(editor.PaneScrollBar().position, 25);
    const Surface& s = Paint();
    // After one step down, cell (2, 0) shows tile 25 + 2 = 27. The selection stays with tile 2, so
    // the frame must not stay behind on this cell.
    EXPECT_EQ(s.GetPixel(17, 1), TileColour(27, 1, 1));
    EXPECT_EQ(s.GetPixel(16, 0), TileColour(27, 0, 0));  // tile 2 is out of view: no frame anywhere
    EXPECT_EQ(editor.state().currentTile, 2);

    editor.ScrollPane(0);  // the thumb moves nothing
    EXPECT_EQ(editor.PaneScrollBar().position, 25);
    editor.ScrollPane(-1);
    EXPECT_EQ(editor.PaneScrollBar().position, 0);
    EXPECT_EQ(Paint().GetPixel(16, 0), kRed);  // back in view with its frame
    editor.ScrollPane(-1);
    EXPECT_EQ(editor.PaneScrollBar().position, 0);
    // Twelve steps of 25 would reach 300; the position has to stop at 250, where the last row is
    // in view.
    for (int i = 0; i < 12; ++i) editor.ScrollPane(1);
    EXPECT_EQ(editor.PaneScrollBar().position, 250);
    EXPECT_EQ(port.invalidated.back(), kPaneShown);
}

TEST_F(TilePaneTest, APaneSmallerThanATileDrawsAndSelectsNothing) {
    // The file is written by hand because NewProject makes 8 x 8 tiles only. No whole tile of 208
    // pixels fits in 203, so the pane has zero columns, a count that must not be used as a
    // divisor.
    WriteFile(dir / "wide.qnt", QntFile(3, 208, 8));  // wider than the 203-pixel pane
    ASSERT_TRUE(editor.newMap.CreateMap(4, 4, dir / "wide.qnt"));
    const Surface& s = Paint();
    for (Point p : {Point{0, 0}, Point{100, 4}, Point{202, 240}}) EXPECT_EQ(s.GetPixel(p.x, p.y), kBackground) << p;
    EXPECT_EQ(editor.PaneScrollBar(), ScrollBarState{});
    // Tile 1 is chosen first, so that a click which picked tile 0 would be noticed.
    editor.SelectItem(1);
    ClickCell(0, 0);
    EXPECT_EQ(editor.state().currentTile, 1);
}

// What the tab changes leave on the three mode buttons.
TEST_F(TilePaneTest, TabChangesSetTheModeButtons) {
    NewProject(10, 10);
    // Rows without a group must come first, because the group added for the fourth row stays in
    // the project for the rest. A mode of 0 means that none of the three is active, 1 is Info and
    // 2 is Edit.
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
            editor.SelectPaneTab(PaneTab::Groups);
            // The answer is queued before the command, since the dialog runs inside Command and
            // takes its script from there.
            port.dialogScripts.push_back({DialogStep::Click(kDialogOk)});
            editor.Command(kCmdAddGroup);
            ASSERT_EQ(editor.project.groupHeader.count, 1u);
        }
        // The tab is chosen after the group is added, so that the checks see the result of this
        // change and not what adding the group left behind.
        editor.SelectPaneTab(PaneTab(c.tab));
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.group ? " with a group" : " without groups"));
        EXPECT_EQ(editor.ModeEnabled(EditMode::Info), c.info);
        EXPECT_EQ(editor.ModeEnabled(EditMode::Edit), c.edit);
        EXPECT_EQ(editor.ModeEnabled(EditMode::Delete), c.del);
        EXPECT_EQ(int(editor.state().mode), c.mode);
        EXPECT_EQ(editor.state().mode == EditMode::Info, c.mode == 1);
        EXPECT_EQ(editor.state().mode == EditMode::Edit, c.mode == 2);
        EXPECT_EQ(editor.state().mode == EditMode::Delete, false);
    }
}

TEST_F(TilePaneTest, ModeButtonsPushTheirModeAndNothingWorksWithoutAProject) {
    // Without a project the request is dropped: the mode stays 0, which is none of Info, Edit and
    // Delete.
    editor.SetMode(EditMode::Edit);
    EXPECT_EQ(int(editor.state().mode), 0);
    EXPECT_FALSE(editor.state().mode == EditMode::Edit);
    EXPECT_FALSE(editor.ModeEnabled(EditMode::Info));
    Paint();
    EXPECT_EQ(editor.tilePane.surface.GetPixel(5, 5), kBackground);

    NewProject(10, 10);
    // Each mode in this order differs from the one before it, so a SetMode that did nothing would
    // fail at once.
    for (EditMode mode : {EditMode::Edit, EditMode::Delete, EditMode::Info}) {
        editor.SetMode(mode);
        EXPECT_EQ(editor.state().mode, mode);
        for (EditMode b : {EditMode::Info, EditMode::Edit, EditMode::Delete})
            EXPECT_EQ(editor.state().mode == b, b == mode) << int(b);
    }
}

TEST_F(TilePaneTest, SwitchingToSpritesOrGroupsShowsItemZeroOrNothing) {
    NewProject(10, 10);
    editor.SelectPaneTab(PaneTab::Sprites);
    EXPECT_EQ(editor.state().currentSprite, 0);
    // CurrentItem follows the tab in front: sprite 0 here, then -1 on Groups, as a new project has
    // sprites but no group.
    EXPECT_EQ(editor.state().CurrentItem(), 0);
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_EQ(editor.state().currentGroup, -1);
    EXPECT_EQ(editor.state().CurrentItem(), -1);
    EXPECT_EQ(Paint().GetPixel(10, 10), kBackground);
}

TEST_F(TilePaneTest, PopUpMenusFollowTheTabAndSendTheChosenCommand) {
    NewProject(10, 10);
    const Rect pane = PaneRect();
    editor.ContextMenu({pane.left + 5, pane.top + 5}, {pane.left + 5, pane.top + 5});
    ASSERT_EQ(port.popups.size(), 1u);
    EXPECT_EQ(port.popups[0].name, "TILE");
    ASSERT_EQ(port.popups[0].items.size(), 2u);
    EXPECT_EQ(port.popups[0].items[0].id, kCmdExportTilesBitmap);
    EXPECT_EQ(port.popups[0].items[1].text, "Export Binary");
    EXPECT_EQ(port.popupPoints[0], (Point{pane.left + 5, pane.top + 5}));

    editor.SelectPaneTab(PaneTab::Groups);
    port.popupAnswers.push_back(kCmdEditGroup);  // greyed without groups: can't be chosen
    editor.ContextMenu({pane.left + 5, pane.top + 5}, {pane.left + 5, pane.top + 5});
    EXPECT_EQ(port.popups.back().name, "GROUP");
    EXPECT_FALSE(port.popups.back().items[1].enabled);
    // An unchanged number of map tabs shows that the greyed Edit Group did not open a group.
    EXPECT_EQ(editor.MapTabTitles().size(), size_t(kFixedMapTabs));

    // Both answers are queued ahead, the menu's choice and the dialog's click, because the menu,
    // its command and the dialog all run within the one ContextMenu call.
    port.popupAnswers.push_back(kCmdAddGroup);
    port.dialogScripts.push_back({DialogStep::Click(kDialogOk)});
    editor.ContextMenu({pane.left + 5, pane.top + 5}, {pane.left + 5, pane.top + 5});
    // Exactly one dialog in total also shows that the greyed choice above opened none.
    ASSERT_EQ(port.dialogs.size(), 1u);
    EXPECT_EQ(port.dialogs[0].caption, "New Group...");

    editor.SelectPaneTab(PaneTab::Groups);
    editor.ContextMenu({pane.left + 5, pane.top + 5}, {pane.left + 5, pane.top + 5});
    // With one group in the project, the entry that was greyed before is now enabled.
    const PopupMenu& groups = port.popups.back();
    ASSERT_EQ(groups.items.size(), 4u);
    EXPECT_TRUE(groups.items[0].enabled);
    EXPECT_TRUE(groups.items[1].enabled);   // Edit Group
    EXPECT_TRUE(groups.items[2].enabled);   // Delete Group
    EXPECT_TRUE(groups.items[3].enabled);   // Export Group Bitmap
}

}  // namespace
}  // namespace qnm::test

// The main window's handlers: accelerators and greyed items, clicks and drags routed to the
// map or the tile pane, the pipette cursor, context menus and painting.

#include "settings/map_info.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

class HandlersTest : public ShellTest {
protected:
    // Main-window client pixel inside map cell (x, y), unscrolled, zoom 1.
    Point MapCell(int x, int y) const { return {RectOf(kDrawMap).left + x * 8 + 3, RectOf(kDrawMap).top + y * 8 + 3}; }
    Point PaneCell(int k, int r) const {
        return {RectOf(kDrawTiles).left + k * 8 + 3, RectOf(kDrawTiles).top + r * 8 + 3};
    }
};

TEST_F(HandlersTest, AGreyedItemsAcceleratorSendsNothing) {
    EXPECT_FALSE(editor.OnAccelerator(kCmdSave));
    EXPECT_FALSE(editor.OnAccelerator(kCmdExportBinary));
    EXPECT_FALSE(editor.OnAccelerator(kCmdTestRom));
    EXPECT_TRUE(port.fileRequests.empty());
    EXPECT_TRUE(port.dialogs.empty());
    EXPECT_TRUE(port.messages.empty());

    EXPECT_TRUE(editor.OnAccelerator(kCmdLoad));  // available from the start
    EXPECT_EQ(port.fileRequests.size(), 1u);

    NewProject(10, 10);
    EXPECT_FALSE(editor.OnAccelerator(kCmdSave));  // a new map starts unsaved: Save is grey
    EXPECT_TRUE(editor.OnAccelerator(kCmdSaveAs));
    EXPECT_EQ(port.fileRequests.size(), 1u);
}

TEST_F(HandlersTest, LetterTogglesWorkBeforeAnyProject) {
    for (int id : {kCmdVerticalFlip, kCmdHorizontalFlip, kCmdPriority, kCmdShowGrid, kCmdShowPriority, kCmdZoom}) {
        EXPECT_TRUE(editor.OnAccelerator(id));
        EXPECT_TRUE(port.MenuItemChecked(id)) << id;
        editor.OnAccelerator(id);
        EXPECT_FALSE(port.MenuItemChecked(id)) << id;
    }
}

TEST_F(HandlersTest, ClicksOnTheMapEditAndCtrlClicksPick) {
    NewProject(10, 10, 6);
    ClickTab(kTabMap, 1);
    editor.OnCommand(kButtonEdit);
    editor.InitDrawTilesEdit(4);
    port.SetCursor(Cursor::Pipette);
    const Point a = MapCell(2, 3);
    editor.OnLButtonDown(kMkLButton, a.x, a.y);
    EXPECT_EQ(editor.project.Cell(2, 3).fieldB, 4);
    EXPECT_EQ(port.CurrentCursor(), Cursor::Arrow);

    // Dragging paints every cell it passes.
    for (int x = 3; x <= 5; ++x) {
        const Point p = MapCell(x, 3);
        editor.OnMouseMove(kMkLButton, p.x, p.y);
    }
    for (int x = 2; x <= 5; ++x) EXPECT_EQ(editor.project.Cell(uint32_t(x), 3).fieldB, 4) << x;
    const Point b = MapCell(2, 5);
    editor.OnMouseMove(0, b.x, b.y);
    EXPECT_EQ(editor.project.Cell(2, 5).fieldB, 0);

    // Ctrl picks the cell's tile into the tile pane instead of painting.
    editor.InitDrawTilesEdit(1);
    editor.OnLButtonDown(kMkLButton | kMkControl, a.x, a.y);
    EXPECT_EQ(editor.tilePane.curTile, 4);
    EXPECT_EQ(editor.project.Cell(2, 3).fieldB, 4);
}

TEST_F(HandlersTest, ClicksInTheTilePaneSelect) {
    NewProject(10, 10, 6);
    const Point p = PaneCell(5, 0);
    editor.OnLButtonDown(kMkLButton, p.x, p.y);
    EXPECT_EQ(editor.tilePane.curTile, 5);
    editor.OnLButtonDown(kMkLButton, 210, 400);  // on the tile-pane scroll bar
    EXPECT_EQ(editor.tilePane.curTile, 5);
}

TEST_F(HandlersTest, CtrlShowsThePipetteOverTheMapOnly) {
    NewProject(10, 10);
    port.cursor = MapCell(1, 1);
    editor.OnKeyDown(kVkControl);
    EXPECT_EQ(port.CurrentCursor(), Cursor::Pipette);
    const Point inside = MapCell(2, 2);
    editor.OnMouseMove(kMkControl, inside.x, inside.y);  // inside the view the cursor stays
    EXPECT_EQ(port.CurrentCursor(), Cursor::Pipette);
    editor.OnKeyUp(kVkControl);
    EXPECT_EQ(port.CurrentCursor(), Cursor::Arrow);

    port.cursor = PaneCell(1, 1);
    editor.OnKeyDown(kVkControl);
    EXPECT_EQ(port.CurrentCursor(), Cursor::Arrow);
    port.cursor = MapCell(1, 1);
    editor.OnKeyDown('A');
    EXPECT_EQ(port.CurrentCursor(), Cursor::Arrow);
    editor.OnKeyDown(kVkControl);
    editor.OnMouseMove(kMkControl, 100, 100);  // leaving the view brings the arrow back
    EXPECT_EQ(port.CurrentCursor(), Cursor::Arrow);
}

TEST_F(HandlersTest, ContextMenusOnlyOverTheTwoPanes) {
    NewProject(10, 10);
    const Point map = MapCell(1, 1), pane = PaneCell(1, 1);
    editor.OnContextMenu(map.x, map.y);
    editor.OnContextMenu(pane.x, pane.y);
    editor.OnContextMenu(100, 100);  // neither pane
    editor.OnContextMenu(65535, 65535);  // the keyboard's menu key
    ASSERT_EQ(port.popups.size(), 2u);
    EXPECT_EQ(port.popups[0].name, "MAP");
    EXPECT_EQ(port.popups[1].name, "TILE");

    port.popupAnswers.push_back(kCmdMapInfo);
    editor.OnContextMenu(map.x, map.y);
    EXPECT_EQ(port.dialogs.size(), 1u);  // the Map Info dialog
}

TEST_F(HandlersTest, MapInfoShowsTheGameDataBudgetUnderTheSwatches) {
    NewProject(4, 2);
    editor.project.Cell(1, 1).fieldB = 1;
    editor.OnCommand(kCmdMapInfo);
    ASSERT_EQ(port.dialogs.size(), 1u);
    std::map<int, std::string> texts;
    for (const auto& [id, c] : port.dialogs[0].controls) texts[id] = c.text;
    // Tile 1 of QntFile mixes lines 1 to 4: the budget says the export would refuse it.
    EXPECT_EQ(texts[kInfoFirstBudget], "VRAM tiles: 1 of 1535");
    EXPECT_EQ(texts[kInfoFirstBudget + 2], "Game data: 128 bytes");
    EXPECT_EQ(texts[kInfoLastBudget].rfind("Game data refused: Tile 1 mixes palette lines 1, 2, 3 and 4", 0), 0u);
}

TEST_F(HandlersTest, PaintingInvalidatesBothViewsAndHelpShowsTheManualWithoutANotice) {
    port.Clear();
    editor.OnPaint();
    EXPECT_EQ(port.invalidated, (std::vector<int>{kDrawMap, kDrawTiles}));
    editor.OnCommand(kCmdHelp);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(port.helps.size(), 1u);
    editor.OnCommand(kCmdExportGroupBitmap);  // without a project: nothing to save
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(port.fileRequests.empty());
}

TEST_F(HandlersTest, AnyPartOfTheMapViewPaintsAsTheWholeViewDoes) {
    NewProject(10, 10, 6);
    editor.project.Cell(3, 2).fieldB = 4;
    editor.RedrawMap(0);
    const Rect view = RectOf(kDrawMap);
    Surface whole(view.Width(), view.Height());
    editor.mapView.RefreshMap(whole, whole.Bounds());
    // Beyond the 80 x 80 pixels of the map the view shows the scroll-bar colour.
    EXPECT_EQ(whole.GetPixel(100, 100), Rgb(200, 200, 200));
    EXPECT_EQ(whole.GetPixel(3 * 8 + 1, 2 * 8 + 1), editor.tileImages.ImageRow(4, 1, false)[1]);
    // At the surface's own zoom the window may copy straight from the work surface.
    ASSERT_TRUE(editor.mapView.ViewOrigin());
    EXPECT_EQ(*editor.mapView.ViewOrigin(), (Point{0, 0}));
    for (const Rect& r : {Rect{0, 0, 1, 1}, Rect{20, 10, 90, 40}, Rect{75, 75, 120, 130}}) {
        Surface part(r.Width(), r.Height());
        editor.mapView.PaintView(part, r);
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                ASSERT_EQ(part.GetPixel(x, y), whole.GetPixel(r.left + x, r.top + y)) << r << " " << x << "," << y;
    }
}

}  // namespace
}  // namespace qnm::test

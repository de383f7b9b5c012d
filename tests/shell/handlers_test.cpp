// The main window's input as the editor takes it: accelerators and greyed items, clicks and
// drags routed to the map or the tile pane, the pipette cursor, context menus and painting.

#include "document/dialogs/map_info.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

class HandlersTest : public ShellTest {
protected:
    // Main-window client pixel inside map cell (x, y), unscrolled, zoom 1.
    Point MapCell(int x, int y) const {
        return {RectOf(Part::MapView).left + x * 8 + 3, RectOf(Part::MapView).top + y * 8 + 3};
    }
    Point PaneCell(int k, int r) const {
        return {RectOf(Part::TilePane).left + k * 8 + 3, RectOf(Part::TilePane).top + r * 8 + 3};
    }
    // Ctrl goes down with the pointer at client.
    void CtrlDown(Point client) {
        editor.PointerAt(client);
        editor.PipetteKey(true);
    }
};

TEST_F(HandlersTest, AGreyedItemsAcceleratorSendsNothing) {
    EXPECT_FALSE(editor.CommandByKey(kCmdSave));
    EXPECT_FALSE(editor.CommandByKey(kCmdExportBinary));
    EXPECT_FALSE(editor.CommandByKey(kCmdTestRom));
    EXPECT_TRUE(port.fileRequests.empty());
    EXPECT_TRUE(port.dialogs.empty());
    EXPECT_TRUE(port.messages.empty());

    EXPECT_TRUE(editor.CommandByKey(kCmdLoad));  // available from the start
    EXPECT_EQ(port.fileRequests.size(), 1u);

    NewProject(10, 10);
    EXPECT_TRUE(editor.CommandByKey(kCmdSaveAs));
    EXPECT_EQ(port.fileRequests.size(), 1u);
}

// A new map has no files yet: Ctrl+S asks for a name as Save As does, proposing "map.qnm",
// and saves there; from then on it saves without asking. A named project proposes its stem.
TEST_F(HandlersTest, SaveOfAProjectWithoutFilesGoesThroughSaveAs) {
    NewProject(10, 10);
    EXPECT_TRUE(editor.CommandEnabled(kCmdSave));
    port.fileAnswers.push_back(dir / "level.qnm");
    EXPECT_TRUE(editor.CommandByKey(kCmdSave));
    ASSERT_EQ(port.fileRequests.size(), 1u);
    EXPECT_TRUE(port.fileRequestWasSave[0]);
    EXPECT_EQ(port.fileRequests[0].title, "Save as...");
    EXPECT_EQ(port.fileRequests[0].initialPath, "map.qnm");
    EXPECT_TRUE(FileExists(dir / "level.qnm"));
    EXPECT_EQ(editor.Title(), "QNM - level");
    EXPECT_NE(editor.CommandText(kCmdRecentFirst).find(dir / "level.qnm"), std::string::npos);
    EXPECT_TRUE(editor.CommandByKey(kCmdSave));
    EXPECT_EQ(port.fileRequests.size(), 1u);
    editor.Command(kCmdSaveAs);
    ASSERT_EQ(port.fileRequests.size(), 2u);
    EXPECT_EQ(port.fileRequests[1].initialPath, dir / "level");
    // A cancelled Save As leaves a new project without files as it was.
    NewProject(4, 4);
    editor.Command(kCmdSave);
    ASSERT_EQ(port.fileRequests.size(), 1u);
    EXPECT_EQ(port.fileRequests[0].initialPath, "map.qnm");
    EXPECT_FALSE(editor.project.hasFiles);
    EXPECT_FALSE(FileExists(dir / "map.qnm"));
}

TEST_F(HandlersTest, LetterTogglesWorkBeforeAnyProject) {
    for (int id : {kCmdVerticalFlip, kCmdHorizontalFlip, kCmdPriority, kCmdShowGrid, kCmdShowPriority, kCmdZoom}) {
        EXPECT_TRUE(editor.CommandByKey(id));
        EXPECT_TRUE(editor.CommandChecked(id)) << id;
        editor.CommandByKey(id);
        EXPECT_FALSE(editor.CommandChecked(id)) << id;
    }
}

TEST_F(HandlersTest, ClicksOnTheMapEditAndCtrlClicksPick) {
    NewProject(10, 10, 6);
    editor.SelectMapTab(1);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(4);
    const Point a = MapCell(2, 3);
    CtrlDown(a);
    ASSERT_EQ(editor.PointerShape(), Cursor::Pipette);
    input.Press(a);
    EXPECT_EQ(editor.project.Cell(2, 3).fieldB, 4);
    EXPECT_EQ(editor.PointerShape(), Cursor::Arrow);

    // Dragging paints every cell it passes.
    for (int x = 3; x <= 5; ++x) input.Move(MapCell(x, 3), true);
    for (int x = 2; x <= 5; ++x) EXPECT_EQ(editor.project.Cell(uint32_t(x), 3).fieldB, 4) << x;
    input.Move(MapCell(2, 5), false);
    EXPECT_EQ(editor.project.Cell(2, 5).fieldB, 0);

    // Ctrl picks the cell's tile into the tile pane instead of painting.
    editor.SelectItem(1);
    input.Press(a, true);
    EXPECT_EQ(editor.state().currentTile, 4);
    EXPECT_EQ(editor.project.Cell(2, 3).fieldB, 4);
}

TEST_F(HandlersTest, ClicksInTheTilePaneSelect) {
    NewProject(10, 10, 6);
    input.Press(PaneCell(5, 0));
    EXPECT_EQ(editor.state().currentTile, 5);
    input.Release();
    ASSERT_TRUE(RectOf(Part::PaneScroll).Contains(210, 400));
    input.Press({210, 400});  // on the tile-pane scroll bar
    EXPECT_EQ(editor.state().currentTile, 5);
}

TEST_F(HandlersTest, CtrlShowsThePipetteOverTheMapOnly) {
    NewProject(10, 10);
    CtrlDown(MapCell(1, 1));
    EXPECT_EQ(editor.PointerShape(), Cursor::Pipette);
    input.Move(MapCell(2, 2), false, true);  // inside the view the cursor stays
    EXPECT_EQ(editor.PointerShape(), Cursor::Pipette);
    editor.PipetteKey(false);
    EXPECT_EQ(editor.PointerShape(), Cursor::Arrow);

    CtrlDown(PaneCell(1, 1));
    EXPECT_EQ(editor.PointerShape(), Cursor::Arrow);
    // Back over the map without Ctrl (another key, or none): the arrow.
    input.Move(MapCell(1, 1), false);
    EXPECT_EQ(editor.PointerShape(), Cursor::Arrow);
    CtrlDown(MapCell(1, 1));
    input.Move({100, 100}, false, true);  // leaving the view brings the arrow back
    EXPECT_EQ(editor.PointerShape(), Cursor::Arrow);
}

TEST_F(HandlersTest, ContextMenusOnlyOverTheTwoPanes) {
    NewProject(10, 10);
    const Point map = MapCell(1, 1), pane = PaneCell(1, 1);
    editor.ContextMenu(map, map);
    editor.ContextMenu(pane, pane);
    editor.ContextMenu({100, 100}, {100, 100});  // neither pane
    ASSERT_EQ(port.popups.size(), 2u);
    EXPECT_EQ(port.popups[0].name, "MAP");
    EXPECT_EQ(port.popups[1].name, "TILE");

    port.popupAnswers.push_back(kCmdMapInfo);
    editor.ContextMenu(map, map);
    EXPECT_EQ(port.dialogs.size(), 1u);  // the Map Info dialog
}

TEST_F(HandlersTest, MapInfoShowsTheGameDataBudgetUnderTheSwatches) {
    NewProject(4, 2);
    // Painted through the editor, so the budget the dialog reads follows the cell.
    editor.SelectMapTab(1);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(1);
    editor.BeginGesture();
    editor.PaintAt({1, 1});
    editor.EndGesture();
    ASSERT_EQ(editor.project.Cell(1, 1).fieldB, 1);
    editor.Command(kCmdMapInfo);
    ASSERT_EQ(port.dialogs.size(), 1u);
    std::map<int, std::string> texts;
    for (const auto& [id, c] : port.dialogs[0].controls) texts[id] = c.text;
    // Tile 1 of QntFile mixes lines 1 to 4: the budget says the export would refuse it.
    EXPECT_EQ(texts[kInfoFirstBudget], "VRAM tiles: 1 of 1535");
    EXPECT_EQ(texts[kInfoFirstBudget + 2], "Game data: 128 bytes");
    EXPECT_EQ(texts[kInfoLastBudget].rfind("Game data refused: Tile 1 mixes palette lines 1, 2, 3 and 4", 0), 0u);
}

// The swatches show the palette lines the tiles use, all four when they use four, each swatch
// painted in its own entry's colour.
TEST_F(HandlersTest, MapInfoShowsEveryPaletteLineTheTilesUse) {
    NewProject(4, 2);
    const struct {
        std::vector<uint8_t> indices;  // the pixels of tile 0, repeated over its 64
        unsigned lines;                // the lines shown, as bits
    } cases[] = {
        {{0, 1, 15}, 0x1},
        {{5, 40}, 0x5},          // lines 0 and 2
        {{33}, 0x5},             // line 2, and line 0 always
        {{3, 17, 34, 63}, 0xF},  // all four
        {{64, 200}, 0x1},        // entries past the console's lines name none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        std::vector<uint8_t> pixels(64 * 3);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = c.indices[i % c.indices.size()];
        editor.project.ReplaceTiles(editor.project.tileHeader, pixels);
        port.Clear();
        editor.Command(kCmdMapInfo);
        ASSERT_EQ(port.dialogs.size(), 1u);
        std::map<int, bool> shown;
        for (const auto& [id, control] : port.dialogs[0].controls) shown[id] = control.shown;
        for (int entry = 0; entry < 64; ++entry)
            EXPECT_EQ(shown.at(kInfoFirstSwatch + entry), bool((c.lines >> (entry / 16)) & 1)) << entry;
    }
    MapInfoDialog dialog(editor.project);
    Surface swatch(4, 4);
    for (int entry : {0, 17, 47, 63}) {
        dialog.DrawPaletteSwatch(kInfoFirstSwatch + entry, swatch, swatch.Bounds());
        EXPECT_EQ(swatch.GetPixel(2, 2), editor.project.tileHeader.Colour(entry)) << entry;
    }
}

TEST_F(HandlersTest, PaintingInvalidatesBothViewsAndHelpShowsTheManualWithoutANotice) {
    // Before a project both views paint: the tile pane all in the scroll-bar colour, the map
    // view nothing over what the window fills it with.
    editor.tilePane.Paint();
    const Rect pane = RectOf(Part::TilePane);
    ASSERT_EQ(editor.tilePane.surface.Width(), pane.Width());
    ASSERT_EQ(editor.tilePane.surface.Height(), pane.Height());
    for (int y = 0; y < pane.Height(); y += 7)
        for (int x = 0; x < pane.Width(); x += 7) ASSERT_EQ(editor.tilePane.surface.GetPixel(x, y), kScrollBarColour);
    const Rect view = RectOf(Part::MapView);
    Surface map(view.Width(), view.Height());
    map.FillRect(map.Bounds(), kScrollBarColour);
    editor.mapView.PaintView(map, map.Bounds());
    for (int y = 0; y < view.Height(); y += 7)
        for (int x = 0; x < view.Width(); x += 7) ASSERT_EQ(map.GetPixel(x, y), kScrollBarColour);
    editor.Command(kCmdHelp);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(port.helps.size(), 1u);
    editor.Command(kCmdExportGroupBitmap);  // without a project: nothing to save
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(port.fileRequests.empty());
}

TEST_F(HandlersTest, AnyPartOfTheMapViewPaintsAsTheWholeViewDoes) {
    NewProject(10, 10, 6);
    editor.project.Cell(3, 2).fieldB = 4;
    editor.mapView.RedrawMap(false);
    const Rect view = RectOf(Part::MapView);
    Surface whole(view.Width(), view.Height());
    editor.mapView.PaintView(whole, whole.Bounds());
    // Beyond the 80 x 80 pixels of the map the view shows the scroll-bar colour.
    EXPECT_EQ(whole.GetPixel(100, 100), Rgb(200, 200, 200));
    EXPECT_EQ(whole.GetPixel(3 * 8 + 1, 2 * 8 + 1), editor.tileImages.ImageRow(4, 1, false)[1]);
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

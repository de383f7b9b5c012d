// Region editing as a person does it through the editor: Select-mode drags with Shift and
// Ctrl, the Edit menu's selection items, the selection outside the history and the files,
// copy and the floating paste (placed by a click, mirrored by H and V, dropped by Escape and
// by whatever changes the scene), Fill mode, the refusals on the wrong tab, Group from
// Selection and Replace Tile with their defaults.

#include <map>
#include <sstream>

#include "document/io/png_reader.h"
#include "document/io/region_format.h"
#include "project_compare.h"
#include "shell/script_runner.h"
#include "shell_fixture.h"
#include "view_pixels.h"

namespace qnm::test {
namespace {

class RegionsTest : public ShellTest {
public:
    RegionsTest() { port.sharedClipboard = &clipboard; }

    Point At(int x, int y) const {
        const int cw = editor.mapView.ScreenCellWidth(), ch = editor.mapView.ScreenCellHeight();
        const Point scroll = editor.state().scroll;
        return {RectOf(Part::MapView).left + (x - scroll.x) * cw + cw / 2,
                RectOf(Part::MapView).top + (y - scroll.y) * ch + ch / 2};
    }
    // Button down on a, one move to b, button up; with Ctrl or Shift held throughout.
    void Drag(Point a, Point b, bool ctrl = false, bool shift = false) {
        input.Press(At(a.x, a.y), ctrl, shift);
        input.Move(At(b.x, b.y), true, ctrl, shift);
        input.Release();
    }
    // A project of w x h cells whose Field B holds 1 + (x + y) % 4 with H on odd columns, and
    // whose Field A holds 2 where x == y.
    void Painted(unsigned w, unsigned h) {
        NewProject(w, h, 6);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                MapCell& c = project().Cell(x, y);
                c.fieldB = uint16_t(1 + (x + y) % 4);
                c.prop = x % 2 ? kFlipH : 0;
                if (x == y) c.fieldA = 2;
            }
        editor.mapView.RedrawMap(false);
        editor.history.Clear();
    }
    // The selection as "x,y" cells, row by row.
    std::string Selected() const {
        std::ostringstream os;
        const CellSet& s = editor.state().selection;
        for (uint32_t y = 0; y < s.Height(); ++y)
            s.ForEachRun(y, [&](int x0, int x1) { os << y << ":" << x0 << "-" << x1 - 1 << " "; });
        return os.str();
    }
    void Tab(qnm::MapTab tab) { editor.SelectMapTab(int(tab)); }

    ProcessClipboard clipboard;
};

TEST_F(RegionsTest, ASelectDragTakesTheRectangleShiftAddsCtrlTakesOutAndAPlainClickClears) {
    Painted(12, 10);
    Tab(qnm::MapTab::FieldB);
    editor.SetMode(EditMode::Select);
    Drag({5, 4}, {2, 1});  // dragged up and left: the rectangle between the two cells
    EXPECT_EQ(Selected(), "1:2-5 2:2-5 3:2-5 4:2-5 ");
    Drag({8, 6}, {9, 7}, false, true);
    EXPECT_EQ(Selected(), "1:2-5 2:2-5 3:2-5 4:2-5 6:8-9 7:8-9 ");
    Drag({3, 2}, {4, 7}, true);  // Ctrl takes out; no pick in Select mode
    EXPECT_EQ(Selected(), "1:2-5 2:2-2 2:5-5 3:2-2 3:5-5 4:2-2 4:5-5 6:8-9 7:8-9 ");
    EXPECT_EQ(editor.state().currentTile, 0);
    // A drag past the map's edge stops at the edge.
    Drag({10, 8}, {30, 30}, false, true);
    EXPECT_EQ(editor.state().selection.Bounds(), (Rect{2, 1, 12, 10}));
    // A click on a selected cell keeps the selection; on one that is not, clears it.
    const std::string before = Selected();
    input.Click(At(8, 6));
    EXPECT_EQ(Selected(), before);
    input.Click(At(0, 0));
    EXPECT_EQ(Selected(), "");
    // Shift and Ctrl clicks add and take out one cell.
    input.Click(At(4, 4), false, true);
    input.Click(At(5, 4), false, true);
    input.Click(At(4, 4), true);
    EXPECT_EQ(Selected(), "4:5-5 ");
    // None of it is a step, and the project is not modified.
    EXPECT_EQ(editor.history.Steps(), 0u);
    EXPECT_FALSE(project().modified.IsModified());
}

TEST_F(RegionsTest, TheEditMenusSelectionItemsAndTheirGreyingWithoutASelection) {
    Painted(6, 4);
    for (int id : {kCmdCopy, kCmdCut, kCmdDelete, kCmdSelectNone, kCmdFlipHorizontally, kCmdFlipVertically,
                   kCmdPriorityOn, kCmdPriorityOff, kCmdGroupFromSelection})
        EXPECT_FALSE(editor.CommandEnabled(id)) << id;
    EXPECT_FALSE(editor.CommandEnabled(kCmdPaste));  // nothing on the clipboard
    EXPECT_TRUE(editor.CommandEnabled(kCmdSelectAll));
    EXPECT_TRUE(editor.CommandByKey(kCmdSelectAll));
    EXPECT_EQ(editor.state().selection.Count(), 24u);
    for (int id : {kCmdCopy, kCmdCut, kCmdDelete, kCmdSelectNone, kCmdGroupFromSelection})
        EXPECT_TRUE(editor.CommandEnabled(id)) << id;
    editor.SelectCells({1, 1, 3, 3}, SelectOp::Replace);
    editor.Command(kCmdInvertSelection);
    EXPECT_EQ(editor.state().selection.Count(), 20u);
    EXPECT_FALSE(editor.state().selection.Contains(2, 2));
    editor.Command(kCmdSelectNone);
    EXPECT_TRUE(editor.state().selection.Empty());
    EXPECT_FALSE(editor.CommandByKey(kCmdCopy));
    EXPECT_FALSE(project().modified.IsModified());
    EXPECT_EQ(editor.history.Steps(), 0u);
}

TEST_F(RegionsTest, TheSelectionIsNoPartOfTheFilesAndFollowsAResizeAndANewProject) {
    Painted(8, 6);
    port.fileAnswers.push_back(dir / "plain.qnm");
    editor.Command(kCmdSaveAs);
    editor.SelectCells({2, 2, 8, 6}, SelectOp::Replace);
    port.fileAnswers.push_back(dir / "selected.qnm");
    editor.Command(kCmdSaveAs);
    ASSERT_TRUE(FileExists(dir / "selected.qnm"));
    for (const char* ext : {".qnm", ".qnt", ".qno", ".qng"})
        EXPECT_EQ(ReadFile(dir / (std::string("plain") + ext)), ReadFile(dir / (std::string("selected") + ext))) << ext;
    // A smaller map keeps the selected cells that remain.
    port.dialogScripts.push_back({DialogStep::Text(kResizeNewWidth, "5"), DialogStep::Text(kResizeNewHeight, "4"),
                                  DialogStep::Click(kDialogOk)});
    port.answers.push_back(Answer::Yes);
    editor.Command(kCmdResizeMap);
    ASSERT_EQ(project().mapData.Width(), 5u);
    EXPECT_EQ(editor.state().selection.Width(), 5u);
    EXPECT_EQ(Selected(), "2:2-4 3:2-4 ");
    // Undone, the map is larger again and the cells cut off stay unselected.
    editor.Command(kCmdUndo);
    EXPECT_EQ(editor.state().selection.Width(), 8u);
    EXPECT_EQ(Selected(), "2:2-4 3:2-4 ");
    // New clears it.
    NewProject(7, 7, 3);
    EXPECT_EQ(editor.state().selection.Width(), 7u);
    EXPECT_TRUE(editor.state().selection.Empty());
}

TEST_F(RegionsTest, SelectSameTileTakesTheClickedCellsTileWithItsOptionsKeptInTheSettings) {
    Painted(6, 4);
    Tab(qnm::MapTab::FieldB);
    // Field B: 1 + (x + y) % 4, H on odd columns. Without a clicked cell: the current tile.
    editor.SelectItem(3);
    editor.Command(kCmdSelectSameTile);
    EXPECT_EQ(Selected(), "0:2-2 1:1-1 1:5-5 2:0-0 2:4-4 3:3-3 ");
    // The cell last pressed in Select mode, (1,0), holds tile 2 with H.
    editor.SetMode(EditMode::Select);
    input.Click(At(1, 0));
    editor.Command(kCmdMatchFlips);
    EXPECT_TRUE(editor.CommandChecked(kCmdMatchFlips));
    editor.Command(kCmdSelectSameTile);
    EXPECT_EQ(Selected(), "0:1-1 0:5-5 2:3-3 ");
    editor.Command(kCmdMatchFlips);
    editor.Command(kCmdSelectSameTile);
    EXPECT_EQ(Selected(), "0:1-1 0:5-5 1:0-0 1:4-4 2:3-3 3:2-2 ");
    // Contiguous: tile 2 on a diagonal touches nothing 4-connected.
    editor.Command(kCmdContiguous);
    editor.Command(kCmdSelectSameTile);
    EXPECT_EQ(Selected(), "0:1-1 ");
    EXPECT_FALSE(project().modified.IsModified());
    // On the combined tab there is no one layer to look in.
    Tab(qnm::MapTab::Combined);
    editor.Command(kCmdSelectSameTile);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Choose Field B or Field A"}));
}

TEST_F(RegionsTest, CopyAndAFloatingPastePlacedByAClickMirroredByHAndDroppedByEscape) {
    Painted(10, 8);
    Tab(qnm::MapTab::FieldB);
    editor.SelectCells({0, 0, 3, 2}, SelectOp::Replace);
    editor.SelectCells({0, 0, 1, 1}, SelectOp::Subtract);  // (0,0) stays out
    EXPECT_TRUE(editor.CommandByKey(kCmdCopy));
    EXPECT_TRUE(clipboard.HoldsCells());
    EXPECT_FALSE(clipboard.Picture().empty());
    // Ctrl+V floats it at the pointer's cell; moving the pointer moves it.
    input.Move(At(4, 3), false);
    EXPECT_TRUE(editor.CommandByKey(kCmdPaste));
    ASSERT_TRUE(editor.state().floating);
    EXPECT_EQ(editor.state().floating->at, (Point{4, 3}));
    input.Move(At(5, 4), false);
    EXPECT_EQ(editor.state().floating->at, (Point{5, 4}));
    // H mirrors the float, not the Options flip.
    EXPECT_TRUE(editor.CommandByKey(kCmdHorizontalFlip));
    EXPECT_FALSE(editor.CommandChecked(kCmdHorizontalFlip));
    EXPECT_FALSE(editor.state().hFlip);
    const Project before = project();
    input.Click(At(5, 4));
    EXPECT_FALSE(editor.state().floating);
    // The 3 x 2 region mirrored: its cell (2 - x, y) lands on (5 + x, 4 + y), the H bit toggled;
    // the unselected corner (0,0) lands on (7, 4) and leaves it alone.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const MapCell& c = project().Cell(uint32_t(5 + x), uint32_t(4 + y));
            if (x == 2 && y == 0) {
                EXPECT_EQ(c, before.Cell(7, 4));
                continue;
            }
            const MapCell& from = before.Cell(uint32_t(2 - x), uint32_t(y));
            EXPECT_EQ(c.fieldB, from.fieldB) << x << " " << y;
            EXPECT_EQ(c.prop & 0xFF, (from.prop & 0xFF) ^ kFlipH) << x << " " << y;
            EXPECT_EQ(c.fieldA, before.Cell(uint32_t(5 + x), uint32_t(4 + y)).fieldA);
        }
    EXPECT_EQ(editor.history.UndoNames(), (std::vector<std::string>{"Paste"}));
    // Escape drops a float, and so do a tab change and Undo; nothing is written.
    editor.Command(kCmdPaste);
    ASSERT_TRUE(editor.state().floating);
    EXPECT_TRUE(editor.CommandByKey(kCmdCancelPaste));
    EXPECT_FALSE(editor.state().floating);
    EXPECT_FALSE(editor.CommandByKey(kCmdCancelPaste));
    editor.Command(kCmdPaste);
    Tab(qnm::MapTab::FieldA);
    EXPECT_FALSE(editor.state().floating);
    editor.Command(kCmdPaste);
    editor.SetMode(EditMode::Edit);
    EXPECT_FALSE(editor.state().floating);
    editor.Command(kCmdPaste);
    editor.Command(kCmdUndo);
    EXPECT_FALSE(editor.state().floating);
    EXPECT_EQ(editor.history.RedoNames(), (std::vector<std::string>{"Paste"}));
}

TEST_F(RegionsTest, TheFloatStaysUnderThePointerWhileTheMapScrollsAndZooms) {
    Painted(200, 150);
    Tab(qnm::MapTab::FieldB);
    editor.SelectCells({0, 0, 2, 2}, SelectOp::Replace);
    editor.Command(kCmdCopy);
    const Point pointer = At(3, 2);
    input.Move(pointer, false);
    editor.Command(kCmdPaste);
    editor.ScrollMap(5, 7);
    EXPECT_EQ(editor.state().floating->at, (Point{8, 9}));
    editor.Zoom(2);
    EXPECT_EQ(editor.state().floating->at, editor.mapView.CellAt(pointer).AsPoint());
}

TEST_F(RegionsTest, AClipboardOfAnotherKindIsRefusedWithItsKindAndChangesNothing) {
    Painted(6, 4);
    Tab(qnm::MapTab::FieldB);
    editor.SelectCells({0, 0, 2, 2}, SelectOp::Replace);
    editor.Command(kCmdCopy);
    const struct {
        qnm::MapTab tab;
        const char* message;
    } cases[] = {{qnm::MapTab::Sprites, "The clipboard holds tiles"}, {qnm::MapTab::Combined, "The clipboard holds tiles"}};
    for (const auto& c : cases) {
        Tab(c.tab);
        port.Clear();
        editor.Command(kCmdPaste);
        EXPECT_FALSE(editor.state().floating);
        EXPECT_EQ(port.Texts(), (std::vector<std::string>{c.message}));
    }
    Tab(qnm::MapTab::Sprites);
    editor.Command(kCmdCopy);
    Tab(qnm::MapTab::FieldA);
    port.Clear();
    editor.Command(kCmdPaste);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"The clipboard holds sprites"}));
    // An all-layers clipboard goes anywhere.
    Tab(qnm::MapTab::Combined);
    editor.Command(kCmdCopy);
    for (qnm::MapTab tab : {qnm::MapTab::FieldB, qnm::MapTab::Sprites, qnm::MapTab::Combined}) {
        Tab(tab);
        editor.Command(kCmdPaste);
        EXPECT_TRUE(editor.state().floating) << int(tab);
    }
    EXPECT_EQ(editor.history.Steps(), 0u);
}

TEST_F(RegionsTest, TheTileLayersVerbsAreRefusedOnTheCombinedTabAndFlipOnTheSprites) {
    Painted(6, 4);
    editor.SelectCells({0, 0, 3, 3}, SelectOp::Replace);
    const Project before = project();
    const struct {
        qnm::MapTab tab;
        int command;
    } cases[] = {{qnm::MapTab::Combined, kCmdPriorityOn},      {qnm::MapTab::Combined, kCmdPriorityOff},
                 {qnm::MapTab::Combined, kCmdGroupFromSelection}, {qnm::MapTab::Combined, kCmdReplaceTile},
                 {qnm::MapTab::Sprites, kCmdPriorityOn},        {qnm::MapTab::Sprites, kCmdFlipHorizontally},
                 {qnm::MapTab::Sprites, kCmdFlipVertically},    {qnm::MapTab::Sprites, kCmdReplaceTile}};
    for (const auto& c : cases) {
        Tab(c.tab);
        port.Clear();
        EXPECT_TRUE(editor.CommandEnabled(c.command)) << c.command;
        editor.Command(c.command);
        EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Choose Field B or Field A"})) << c.command;
        EXPECT_TRUE(port.dialogs.empty());
    }
    // A Fill-mode click there too; a painting click on the combined tab changes nothing either.
    Tab(qnm::MapTab::Combined);
    editor.SetMode(EditMode::Fill);
    port.Clear();
    input.Click(At(1, 1));
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Choose Field B or Field A"}));
    EXPECT_EQ(CompareStores(project(), before), "");
    // Flip is the combined tab's, and moves every layer.
    editor.Command(kCmdFlipHorizontally);
    EXPECT_EQ(project().Cell(0, 0).fieldB, before.Cell(2, 0).fieldB);
    EXPECT_EQ(project().Cell(0, 1).fieldA, before.Cell(2, 1).fieldA);
}

TEST_F(RegionsTest, AFillModeClickFloodsAndAShiftClickFillsTheSelectionEachOneStep) {
    NewProject(8, 6, 6);
    // A wall of tile 3 in column 4 splits Field B's empty cells in two.
    for (uint32_t y = 0; y < 6; ++y) project().Cell(4, y).fieldB = 3;
    editor.history.Clear();
    Tab(qnm::MapTab::FieldB);
    editor.SelectItem(5);
    editor.Command(kCmdVerticalFlip);
    editor.Command(kCmdPriority);
    EXPECT_TRUE(editor.CommandByKey(kCmdFillMode));
    EXPECT_EQ(editor.state().mode, EditMode::Fill);
    // The press fills; the drag that follows adds nothing.
    input.Press(At(1, 1));
    input.Move(At(6, 1), true);
    input.Release();
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            const MapCell& c = project().Cell(x, y);
            if (x < 4) EXPECT_EQ(c, (MapCell{5, 0, 0, kFlipV | kPriority, 0, 0})) << x << " " << y;
            else if (x == 4) EXPECT_EQ(c.fieldB, 3);
            else EXPECT_EQ(c.fieldB, 0) << x << " " << y;
        }
    EXPECT_EQ(editor.history.UndoNames(), (std::vector<std::string>{"Fill"}));
    // Inside the selection a flood keeps to it; Shift fills the selection whatever it holds.
    editor.SelectCells({5, 0, 7, 2}, SelectOp::Replace);
    editor.SelectItem(2);
    input.Click(At(5, 0));
    EXPECT_EQ(project().Cell(6, 1).fieldB, 2);
    EXPECT_EQ(project().Cell(7, 1).fieldB, 0);
    editor.SelectCells({3, 3, 6, 4}, SelectOp::Replace);
    editor.SelectItem(1);
    input.Click(At(0, 0), false, true);
    EXPECT_EQ(project().Cell(3, 3).fieldB, 1);
    EXPECT_EQ(project().Cell(4, 3).fieldB, 1);
    EXPECT_EQ(project().Cell(5, 3).fieldB, 1);
    EXPECT_EQ(project().Cell(0, 0).fieldB, 5);
    EXPECT_EQ(editor.history.UndoNames(), (std::vector<std::string>{"Fill", "Fill", "Fill"}));
    // Fill is the tiles' and the sprites', not the groups'; Select is every tab's.
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_FALSE(editor.ModeEnabled(EditMode::Fill));
    EXPECT_TRUE(editor.ModeEnabled(EditMode::Select));
    // A pane-tab change keeps the selection.
    EXPECT_EQ(editor.state().selection.Count(), 3u);
}

TEST_F(RegionsTest, NeitherSelectNorFillIsThereOnGroupEdit) {
    NewProject(8, 6, 4);
    AddGroup(2, 2);
    ASSERT_EQ(editor.state().mapTab, qnm::MapTab::GroupEdit);
    EXPECT_FALSE(editor.ModeEnabled(EditMode::Select));
    EXPECT_FALSE(editor.ModeEnabled(EditMode::Fill));
    EXPECT_FALSE(editor.CommandByKey(kCmdSelectMode));
    EXPECT_FALSE(editor.CommandEnabled(kCmdSelectAll));
}

TEST_F(RegionsTest, GroupFromSelectionMakesAGroupOfTheBoxAndThePaneShowsIt) {
    Painted(6, 4);
    Tab(qnm::MapTab::FieldB);
    editor.SelectCells({1, 1, 4, 3}, SelectOp::Replace);
    editor.SelectCells({3, 2, 4, 3}, SelectOp::Subtract);
    editor.Command(kCmdGroupFromSelection);
    ASSERT_EQ(project().groupHeader.count, 1);
    EXPECT_EQ(project().groupData[0], (GroupRecord{3, 2, 0}));
    // Field B's tile and attribute byte of each selected cell; the cell left out stays empty.
    std::vector<GroupCell> expected;
    for (uint32_t y = 1; y < 3; ++y)
        for (uint32_t x = 1; x < 4; ++x)
            expected.push_back(x == 3 && y == 2 ? GroupCell{}
                                                : GroupCell{uint16_t(1 + (x + y) % 4), uint16_t(x % 2 ? kFlipH : 0), 0});
    EXPECT_EQ(project().groupSubData, expected);
    EXPECT_EQ(editor.state().paneTab, PaneTab::Groups);
    EXPECT_EQ(editor.state().currentGroup, 0);
    EXPECT_EQ(editor.history.UndoNames(), (std::vector<std::string>{"New Group"}));
    editor.Command(kCmdUndo);
    EXPECT_EQ(project().groupHeader.count, 0);
}

TEST_F(RegionsTest, ReplaceTileStartsFromTheLastPickAndTheCurrentTile) {
    Painted(6, 4);
    Tab(qnm::MapTab::FieldB);
    editor.SelectItem(5);
    input.Click(At(2, 0), true);  // Ctrl+click picks tile 3
    EXPECT_EQ(editor.state().lastPickedTile, 3);
    editor.SelectItem(5);
    port.dialogScripts.push_back({DialogStep::Click(kDialogOk)});
    editor.Command(kCmdReplaceTile);
    ASSERT_EQ(port.dialogs.size(), 1u);
    EXPECT_EQ(port.dialogs[0].caption, "Replace Tile...");
    std::map<int, std::string> texts;
    for (const auto& [id, control] : port.dialogs[0].controls) texts[id] = control.text;
    EXPECT_EQ(texts[kReplaceFrom], "3");
    EXPECT_EQ(texts[kReplaceTo], "5");
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 6; ++x) EXPECT_NE(project().Cell(x, y).fieldB, 3);
    EXPECT_EQ(project().Cell(2, 0).fieldB, 5);
    EXPECT_EQ(editor.history.UndoNames(), (std::vector<std::string>{"Replace"}));
    // A tile beyond the set keeps the dialog open with a warning.
    port.Clear();
    port.dialogScripts.push_back({DialogStep::Text(kReplaceTo, "6"), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdReplaceTile);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"The new tile must be a number from 0 to 5"}));
}

TEST_F(RegionsTest, TheClipboardsPictureShowsTheSelectedCellsAsTheViewDrawsThemOthersTransparent) {
    Painted(6, 4);
    Tab(qnm::MapTab::FieldB);
    editor.Zoom(2);
    editor.Command(kCmdShowGrid);
    editor.SelectCells({1, 1, 4, 3}, SelectOp::Replace);
    editor.SelectCells({1, 1, 2, 2}, SelectOp::Subtract);
    editor.Command(kCmdCopy);
    const PngDecoded png = DecodePng(clipboard.Picture().data(), clipboard.Picture().size(), "clipboard");
    ASSERT_TRUE(png.picture) << png.message;
    EXPECT_EQ(png.picture->width, 24u);  // zoom 1, whatever the view's
    EXPECT_EQ(png.picture->height, 16u);
    EXPECT_TRUE(png.picture->alpha);
    // Field B of each cell at zoom 1, no grid: the tile images' own pixels.
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 24; ++x) {
            const uint8_t* p = png.picture->rgba.data() + (size_t(y) * 24 + x) * 4;
            const uint32_t cx = 1 + x / 8, cy = 1 + y / 8;
            if (cx == 1 && cy == 1) {
                EXPECT_EQ(p[3], 0);
                continue;
            }
            const MapCell& c = project().Cell(cx, cy);
            const uint32_t tx = (c.prop & kFlipH) ? 7 - x % 8 : x % 8;
            const uint8_t index = project().tileData[size_t(c.fieldB) * 64 + (y % 8) * 8 + tx];
            const uint32_t colour = project().tileHeader.Colour(index);
            ASSERT_EQ(Rgb(p[0], p[1], p[2]), colour) << x << " " << y;
            ASSERT_EQ(p[3], 255);
        }
}

TEST_F(RegionsTest, ASelectionChangeRedrawsOnlyAroundTheCellsThatChanged) {
    Painted(30, 20);
    Tab(qnm::MapTab::FieldB);
    editor.SetMode(EditMode::Select);
    input.Press(At(2, 2));
    input.Move(At(5, 5), true);
    port.invalidated.clear();
    port.invalidatedParts.clear();
    input.Move(At(6, 5), true);
    // The new column of cells and the old edge beside it, no whole repaint.
    EXPECT_TRUE(port.invalidated.empty());
    ASSERT_FALSE(port.invalidatedParts.empty());
    Rect all;
    for (const auto& [id, r] : port.invalidatedParts) all = Bounding(all, r);
    const int cw = editor.mapView.ScreenCellWidth();
    EXPECT_LE(all.Width(), 3 * cw);
    input.Release();
    // What the view shows, and every block it holds, is what a full redraw gives.
    EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    const Surface incremental = ViewPixels(editor.mapView);
    editor.mapView.RedrawMap(false);
    EXPECT_TRUE(incremental == ViewPixels(editor.mapView));
}

}  // namespace
}  // namespace qnm::test

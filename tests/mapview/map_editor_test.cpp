#include <gtest/gtest.h>

#include "platform/ids.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

constexpr int kInfo = 1, kEdit = 2, kDelete = 3;

// A 5 x 4 map whose cells all start as Field B 1, Field A 2, sprite 1, prop 0x0201; group 0
// is 2 x 2 with one empty cell.
struct EditRig : ViewRig {
    EditRig() {
        MakeTiles(project, 6);
        MakeMap(project, 5, 4);
        for (MapCell& c : project.mapData) c = MapCell{1, 2, 1, 0x0201, 7, 9};
        MakeGroups(project, {{2, 2, 0}}, {{3, 1, 0}, {0, 3, 0}, {4, 2, 0}, {5, 0, 0}});
        Open();
    }
    MapCell& At(int x, int y) { return project.Cell(uint32_t(x), uint32_t(y)); }
    int Click(int column, int row) {
        const Point p = CellCentre(column, row);
        return editor.EditMap(p.x, p.y);
    }
};

struct ClickCase {
    int pane;
    int mode;
    int tab;
    MapCell expect;  // cell (1, 1) after the click, selection 4 (tile or object)
};

class ClickTable : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTable, PlainClickChangesWhatTheTableSays) {
    const ClickCase& c = GetParam();
    EditRig rig;
    rig.host.tabTile = c.pane;
    rig.host.mode = c.mode;
    rig.host.tabMap = c.tab;
    rig.host.curTile = c.pane == 2 ? 0 : 4;
    rig.editor.Toggle_HFlip();
    const MapCell before = rig.At(1, 1);
    const int acted = rig.Click(1, 1);
    EXPECT_EQ(rig.At(1, 1), c.expect);
    EXPECT_EQ(acted, c.expect == before ? 0 : 1);
    EXPECT_TRUE(rig.host.picked.empty());
}

const MapCell kStart{1, 2, 1, 0x0201, 7, 9};
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTable,
    ::testing::Values(
        // Tiles, Edit: Field B and Field A take tile 4 with the horizontal flip bit.
        ClickCase{0, kEdit, 0, kStart}, ClickCase{0, kEdit, 1, {4, 2, 1, 0x0201, 7, 9}},
        ClickCase{0, kEdit, 2, {1, 4, 1, 0x0101, 7, 9}}, ClickCase{0, kEdit, 3, kStart},
        // Tiles, Delete: tile and flip bits erased.
        ClickCase{0, kDelete, 0, kStart}, ClickCase{0, kDelete, 1, {0, 2, 1, 0x0200, 7, 9}},
        ClickCase{0, kDelete, 2, {1, 0, 1, 0x0001, 7, 9}}, ClickCase{0, kDelete, 3, kStart},
        // Sprites: only the sprite tab, Edit puts object 4, Delete erases; Info does nothing.
        ClickCase{1, kEdit, 3, {1, 2, 4, 0x0201, 7, 9}}, ClickCase{1, kDelete, 3, {1, 2, 0, 0x0201, 7, 9}},
        ClickCase{1, kEdit, 1, kStart}, ClickCase{1, kInfo, 3, kStart},
        // Groups: stamping on Field B and Field A in Edit mode only.
        ClickCase{2, kEdit, 1, {3, 2, 1, 0x0201, 7, 9}}, ClickCase{2, kEdit, 2, {1, 3, 1, 0x0101, 7, 9}},
        ClickCase{2, kEdit, 0, kStart}, ClickCase{2, kEdit, 3, kStart}, ClickCase{2, kDelete, 1, kStart},
        ClickCase{2, kInfo, 1, kStart},
        // No mode: nothing anywhere.
        ClickCase{0, 0, 1, kStart}, ClickCase{1, 0, 3, kStart}, ClickCase{2, 0, 1, kStart}));

TEST(MapEditing, InfoModeAndCtrlClickPick) {
    struct Case {
        int tab;
        bool ctrl;
        int mode;
        int expect;  // picked tile, -1 = nothing
    };
    for (const Case& c : {Case{0, true, 0, 2}, Case{1, true, 0, 1}, Case{2, true, 0, 2}, Case{3, true, 0, -1},
                          Case{1, false, kInfo, 1}, Case{2, false, kInfo, 2}, Case{0, false, kInfo, -1}}) {
        EditRig rig;
        rig.host.tabMap = c.tab;
        rig.host.mode = c.mode;
        const Point p = rig.CellCentre(2, 3);
        const int acted = c.ctrl ? rig.editor.SelectMap(p.x, p.y) : rig.editor.EditMap(p.x, p.y);
        if (c.expect < 0) {
            EXPECT_TRUE(rig.host.picked.empty()) << c.tab;
            EXPECT_EQ(acted, 0);
        } else {
            EXPECT_EQ(rig.host.picked, std::vector<int>{c.expect}) << c.tab;
            EXPECT_EQ(acted, 1);
        }
    }
}

TEST(MapEditing, CtrlClickOnCombinedPicksFieldBWhereFieldAIsEmpty) {
    EditRig rig;
    rig.At(0, 0).fieldA = 0;
    rig.At(1, 0) = MapCell{};
    const Point p = rig.CellCentre(0, 0), q = rig.CellCentre(1, 0);
    rig.editor.SelectMap(p.x, p.y);
    rig.editor.SelectMap(q.x, q.y);
    EXPECT_EQ(rig.host.picked, (std::vector<int>{1, 0}));
}

TEST(MapEditing, CtrlClickWithSpritesOrGroupsPaneDoesNothing) {
    for (int pane : {1, 2}) {
        EditRig rig;
        rig.host.tabTile = pane;
        rig.host.tabMap = 1;
        rig.host.mode = kEdit;
        rig.host.curTile = 0;
        const Point p = rig.CellCentre(0, 0);
        EXPECT_EQ(rig.editor.SelectMap(p.x, p.y), 0);
        EXPECT_TRUE(rig.host.picked.empty());
        EXPECT_EQ(rig.At(0, 0), kStart);
    }
}

TEST(MapEditing, FlipTogglesApplyToLaterPutDownsOnly) {
    EditRig rig;
    rig.host.tabMap = 1;
    rig.host.mode = kEdit;
    rig.host.curTile = 5;
    rig.Click(0, 0);
    rig.editor.Toggle_VFlip();
    EXPECT_TRUE(rig.port.MenuItemChecked(kCmdVerticalFlip));
    rig.Click(1, 0);
    rig.editor.Toggle_HFlip();
    EXPECT_TRUE(rig.port.MenuItemChecked(kCmdHorizontalFlip));
    rig.Click(2, 0);
    rig.host.curTile = 0;
    rig.Click(3, 0);
    EXPECT_EQ(rig.At(0, 0).prop, 0x0200);
    EXPECT_EQ(rig.At(1, 0).prop, 0x0202);
    EXPECT_EQ(rig.At(2, 0).prop, 0x0203);
    EXPECT_EQ(rig.At(3, 0), (MapCell{0, 2, 1, 0x0200, 7, 9}));  // tile 0 clears its flip bits
    // The picture shows the put-down tile turned by 180 degrees.
    EXPECT_EQ(rig.view.hdcScreenCompat.GetPixel(16, 0), TilePixel(rig.project, 5, 7, 7));
    rig.editor.Toggle_VFlip();
    EXPECT_FALSE(rig.port.MenuItemChecked(kCmdVerticalFlip));
    EXPECT_EQ(rig.editor.bVFlip, 0);
    EXPECT_EQ(rig.editor.bHFlip, -1);
}

TEST(MapEditing, PriorityIsSetForLaterPutDownsAndStampsTakeItFromTheGroup) {
    EditRig rig;
    rig.host.tabMap = 2;
    rig.host.mode = kEdit;
    rig.host.curTile = 5;
    rig.editor.Toggle_Priority();
    EXPECT_TRUE(rig.port.MenuItemChecked(kCmdPriority));
    rig.editor.Toggle_HFlip();
    rig.Click(0, 0);
    EXPECT_EQ(rig.At(0, 0).prop, 0x0501);  // Field A: priority and the mirror; Field B's byte stays
    rig.host.tabMap = 1;
    rig.Click(1, 0);
    EXPECT_EQ(rig.At(1, 0).prop, 0x0205);
    rig.host.curTile = 0;  // the empty tile takes no bits, priority neither
    rig.Click(2, 0);
    EXPECT_EQ(rig.At(2, 0).prop, 0x0200);
    rig.editor.Toggle_Priority();
    EXPECT_FALSE(rig.port.MenuItemChecked(kCmdPriority));
    rig.host.curTile = 3;
    rig.Click(3, 0);
    EXPECT_EQ(rig.At(3, 0).prop, 0x0201);
    EXPECT_EQ(rig.At(0, 0).prop, 0x0501);  // earlier cells keep theirs

    // A stamp ignores the toggle: each cell's attr (here priority on one of them) is its own.
    rig.editor.Toggle_Priority();
    rig.project.groupSubData[2].attr = kPriority | kFlipV;
    rig.host.tabTile = 2;
    rig.host.curTile = 0;
    rig.Click(0, 2);
    EXPECT_EQ(rig.At(0, 2).prop, 0x0201);  // group cell (0, 0): its mirror, no priority
    EXPECT_EQ(rig.At(0, 3).prop, 0x0206);  // group cell (0, 1): priority and the v-flip
}

TEST(MapEditing, GroupCellsPaintedOnGroupEditTakeThePriority) {
    EditRig rig;
    rig.host.tabMap = 4;
    rig.host.editGroup = 0;
    rig.Open();
    rig.host.mode = kEdit;
    rig.host.curTile = 4;
    rig.editor.Toggle_Priority();
    rig.Click(1, 1);
    EXPECT_EQ(rig.project.groupSubData[3], (GroupCell{4, kPriority, 0}));
}

TEST(MapEditing, StampAtTheEdgesWritesOnlyWhatLiesInsideTheMap) {
    EditRig rig;
    rig.host.tabTile = 2;
    rig.host.tabMap = 2;
    rig.host.mode = kEdit;
    rig.host.curTile = 0;
    EXPECT_EQ(rig.Click(4, 3), 1);  // the group's top-left cell only lands inside
    EXPECT_EQ(rig.At(4, 3), (MapCell{1, 3, 1, 0x0101, 7, 9}));
    EXPECT_EQ(rig.At(3, 3), kStart);
    EXPECT_EQ(rig.Click(3, 2), 1);
    EXPECT_EQ(rig.At(3, 2), (MapCell{1, 3, 1, 0x0101, 7, 9}));
    EXPECT_EQ(rig.At(4, 2), kStart);  // the empty group cell leaves the map alone
    EXPECT_EQ(rig.At(3, 3), (MapCell{1, 4, 1, 0x0201, 7, 9}));
    EXPECT_EQ(rig.At(4, 3), (MapCell{1, 5, 1, 0x0001, 7, 9}));
}

TEST(MapEditing, ClicksBeyondTheMapOrOutsideTheViewChangeNothing) {
    EditRig rig;
    rig.host.tabMap = 1;
    rig.host.mode = kEdit;
    rig.host.curTile = 3;
    const std::vector<MapCell> before = rig.project.mapData;
    const Rect view = rig.port.Control(kDrawMap).rect;
    EXPECT_EQ(rig.Click(5, 0), 0);
    EXPECT_EQ(rig.Click(0, 4), 0);
    EXPECT_EQ(rig.editor.EditMap(view.right, view.top), 0);
    EXPECT_EQ(rig.editor.EditMap(view.left - 1, view.top), 0);
    EXPECT_FALSE(rig.editor.InsideMap(view.right, view.top));
    EXPECT_TRUE(rig.editor.InsideMap(view.left, view.top));
    EXPECT_EQ(rig.project.mapData, before);
    // A cell border belongs to the cell to its right.
    EXPECT_EQ(rig.editor.EditMap(view.left + 8, view.top), 1);
    EXPECT_EQ(rig.At(1, 0).fieldB, 3);
}

TEST(MapEditing, NothingSelectedPutsDownNothing) {
    EditRig rig;
    rig.host.tabMap = 1;
    rig.host.mode = kEdit;
    rig.host.curTile = -1;
    EXPECT_EQ(rig.Click(0, 0), 0);
    EXPECT_EQ(rig.At(0, 0), kStart);
}

TEST(MapEditing, ScrolledGroupEditChangesAndPicksTheCellUnderTheMouse) {
    EditRig rig;
    MakeGroups(rig.project, {{60, 3, 0}}, std::vector<GroupCell>(180));
    rig.host.tabMap = 4;
    rig.host.editGroup = 0;
    rig.view.ResetMap(1);
    rig.view.UpdateWorkSurface();  // the window shows it
    rig.host.scrollH = 12;
    rig.host.mode = kEdit;
    rig.host.curTile = 5;
    rig.editor.Toggle_HFlip();
    EXPECT_EQ(rig.Click(1, 2), 1);
    EXPECT_EQ(rig.project.groupSubData[13 + 2 * 60], (GroupCell{5, kFlipH, 0}));
    rig.host.mode = kInfo;
    EXPECT_EQ(rig.Click(1, 2), 1);
    const Point p = rig.CellCentre(1, 2);
    rig.host.mode = 0;
    rig.editor.SelectMap(p.x, p.y);
    EXPECT_EQ(rig.host.picked, (std::vector<int>{5, 5}));
    rig.host.mode = kDelete;
    rig.Click(1, 2);
    EXPECT_EQ(rig.project.groupSubData[13 + 2 * 60], (GroupCell{}));
    EXPECT_EQ(rig.Click(1, 3), 0);  // below the group
}

TEST(MapEditing, DragPaintsEachReportedPositionOnly) {
    EditRig rig;
    rig.host.tabMap = 1;
    rig.host.mode = kEdit;
    rig.host.curTile = 5;
    rig.Click(0, 0);
    rig.Click(3, 0);
    EXPECT_EQ(rig.At(0, 0).fieldB, 5);
    EXPECT_EQ(rig.At(1, 0).fieldB, 1);
    EXPECT_EQ(rig.At(2, 0).fieldB, 1);
    EXPECT_EQ(rig.At(3, 0).fieldB, 5);
    // Each step asks for the repaint of its own cell and of nothing else.
    const std::vector<std::pair<int, Rect>> parts = {{kDrawMap, {0, 0, 8, 8}}, {kDrawMap, {24, 0, 32, 8}}};
    EXPECT_EQ(rig.port.invalidatedParts, parts);
}

TEST(MapEditing, AnEditAsksForTheRepaintOfTheViewPixelsItChangedOnly) {
    struct Case {
        int zoom;          // the view's level, 1 to 4
        int scrollH, scrollV;
        int column, row;   // the cell painted
    };
    for (const Case& c : {Case{1, 0, 0, 2, 1}, Case{2, 0, 0, 4, 3}, Case{2, 1, 2, 3, 2}, Case{3, 0, 0, 1, 1},
                          Case{4, 2, 1, 3, 3}}) {
        EditRig rig;
        MakeMap(rig.project, 40, 30);
        rig.view.SetZoom(c.zoom);
        rig.view.UpdateWorkSurface();  // the window shows it
        rig.view.ResetMap(0);
        rig.view.UpdateWorkSurface();  // the window shows it
        rig.host.scrollH = c.scrollH;
        rig.host.scrollV = c.scrollV;
        rig.host.tabMap = 1;
        rig.host.mode = kEdit;
        rig.host.curTile = 5;
        rig.port.Clear();
        const int w = rig.view.ScreenCellWidth(), h = rig.view.ScreenCellHeight();
        const Rect view = rig.port.Control(kDrawMap).rect;
        const Rect cell{(c.column - c.scrollH) * w, (c.row - c.scrollV) * h, (c.column - c.scrollH + 1) * w,
                        (c.row - c.scrollV + 1) * h};
        ASSERT_EQ(rig.editor.EditMap(view.left + cell.left + w / 2, view.top + cell.top + h / 2), 1) << c.zoom;
        EXPECT_EQ(rig.project.Cell(uint32_t(c.column), uint32_t(c.row)).fieldB, 5);
        const std::vector<std::pair<int, Rect>> parts = {{kDrawMap, cell}};
        EXPECT_EQ(rig.port.invalidatedParts, parts) << "zoom " << c.zoom;
        EXPECT_TRUE(rig.port.invalidated.empty());
    }
}

TEST(MapEditing, ASpriteEditRepaintsAsFarAsTheLargestObjectReaches) {
    EditRig rig;
    MakeObjects(rig.project, {Bmp4(8, 8, [](int, int) { return 1; }), Bmp4(13, 21, [](int, int) { return 2; }),
                              Bmp4(8, 8, [](int, int) { return 3; })});
    rig.host.tabMap = 3;
    rig.host.tabTile = 1;
    rig.host.mode = kEdit;
    rig.host.curTile = 2;
    rig.view.ResetMap(0);
    rig.view.UpdateWorkSurface();  // the window shows it
    rig.port.Clear();
    EXPECT_EQ(rig.Click(1, 1), 1);
    // The old object of a changed cell may have reached 13 x 21 pixels right and down, here
    // as far as the map's bottom edge.
    const std::vector<std::pair<int, Rect>> parts = {{kDrawMap, {8, 8, 16 + 13, 32}}};
    EXPECT_EQ(rig.port.invalidatedParts, parts);
}

TEST(MapEditing, PopUpMenuChecksAndGreysAndRunsTheChoice) {
    struct Case {
        int tab;
        bool zoom;
        bool grid;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, true}, Case{4, false, true}}) {
        EditRig rig;
        rig.host.tabMap = c.tab;
        rig.host.editGroup = 0;
        if (c.zoom) rig.editor.Toggle_Zoom();
        rig.view.UpdateWorkSurface();  // the window shows it
        if (c.grid) rig.editor.Toggle_Grid();
        rig.port.popupAnswers.push_back(kCmdZoom);
        EXPECT_EQ(rig.editor.PopUpMap(500, 600), 1);
        ASSERT_EQ(rig.port.popups.size(), 1u);
        const PopupMenu& m = rig.port.popups[0];
        EXPECT_EQ(m.name, "MAP");
        ASSERT_EQ(m.items.size(), 6u);
        const std::vector<int> ids{kCmdMapInfo, kCmdResizeMap, kCmdExportMapBitmap, kCmdShowGrid, kCmdZoom,
                                   kCmdExportBinary};
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(m.items[i].id, ids[i]);
        EXPECT_EQ(m.items[2].text, "Export current field(s) Bitmap");
        EXPECT_EQ(m.items[3].checked, c.grid);
        EXPECT_EQ(m.items[4].checked, c.zoom);
        for (size_t i : {0u, 1u, 2u, 5u}) EXPECT_EQ(m.items[i].enabled, c.tab < 4) << i;
        EXPECT_EQ(rig.port.popupPoints[0], (Point{500, 600}));
        EXPECT_EQ(rig.host.commands, std::vector<int>{kCmdZoom});
    }
    ViewRig closed;
    EXPECT_EQ(closed.editor.PopUpMap(1, 1), 0);
    EXPECT_TRUE(closed.port.popups.empty());
}

TEST(MapEditing, ZoomToggleChecksTheMenuAndKeepsTheScrollCell) {
    EditRig rig;
    MakeMap(rig.project, 100, 100);
    rig.view.ResetMap(1);
    rig.view.UpdateWorkSurface();  // the window shows it
    rig.editor.Toggle_Zoom();
    rig.view.UpdateWorkSurface();  // the window shows it
    EXPECT_TRUE(rig.port.MenuItemChecked(kCmdZoom));
    EXPECT_EQ(rig.host.maxV, 100 - 240 / 16);
    rig.host.scrollH = 30;
    rig.host.scrollV = 80;
    rig.editor.Toggle_Zoom();
    rig.view.UpdateWorkSurface();  // the window shows it
    EXPECT_FALSE(rig.port.MenuItemChecked(kCmdZoom));
    EXPECT_EQ(rig.view.zoomFactor, 1);
    EXPECT_EQ(rig.host.scrollH, 30);
    EXPECT_EQ(rig.host.scrollV, 100 - 240 / 8);  // clamped to the new range
}

}  // namespace
}  // namespace qnm::test

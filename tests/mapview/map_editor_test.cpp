#include <gtest/gtest.h>

#include "document/dialogs/new_group_dialog.h"
#include "editor_rig.h"
#include "platform/ids.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

constexpr EditMode kInfo = EditMode::Info, kEdit = EditMode::Edit, kDelete = EditMode::Delete, kNone = EditMode::None;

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
        return ClickAt(CellCentre(column, row));
    }
    // What the person chose in the tile pane: its tab, the mode and the tab's current item.
    void Choose(PaneTab pane, EditMode mode, int item) {
        state.paneTab = pane;
        state.mode = mode;
        state.CurrentItemRef() = item;
        Changed(kStatePaneTab | kStateMode | kStateItem);
    }
};

struct ClickCase {
    int pane;
    EditMode mode;
    int tab;
    MapCell expect;  // cell (1, 1) after the click, selection 4 (tile or object)
};

class ClickTable : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTable, PlainClickChangesWhatTheTableSays) {
    const ClickCase& c = GetParam();
    EditRig rig;
    rig.ShowTab(MapTab(c.tab));
    rig.Choose(PaneTab(c.pane), c.mode, c.pane == 2 ? 0 : 4);
    rig.Toggle(&EditingState::hFlip);
    const MapCell before = rig.At(1, 1);
    const int acted = rig.Click(1, 1);
    EXPECT_EQ(rig.At(1, 1), c.expect);
    EXPECT_EQ(acted, c.expect == before ? 0 : 1);
    EXPECT_TRUE(rig.picked.empty());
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
        ClickCase{0, kNone, 1, kStart}, ClickCase{1, kNone, 3, kStart}, ClickCase{2, kNone, 1, kStart}));

TEST(MapEditing, InfoModeAndCtrlClickPick) {
    struct Case {
        int tab;
        bool ctrl;
        EditMode mode;
        int expect;  // picked tile, -1 = nothing
    };
    for (const Case& c : {Case{0, true, kNone, 2}, Case{1, true, kNone, 1}, Case{2, true, kNone, 2},
                          Case{3, true, kNone, -1}, Case{1, false, kInfo, 1}, Case{2, false, kInfo, 2},
                          Case{0, false, kInfo, -1}}) {
        EditRig rig;
        rig.ShowTab(MapTab(c.tab));
        rig.Choose(PaneTab::Tiles, c.mode, -1);
        const Point p = rig.CellCentre(2, 3);
        const int acted = c.ctrl ? rig.PickAt(p) : rig.ClickAt(p);
        if (c.expect < 0) {
            EXPECT_TRUE(rig.picked.empty()) << c.tab;
            EXPECT_EQ(acted, 0);
        } else {
            EXPECT_EQ(rig.picked, std::vector<int>{c.expect}) << c.tab;
            EXPECT_EQ(acted, 1);
        }
    }
}

TEST(MapEditing, CtrlClickOnCombinedPicksFieldBWhereFieldAIsEmpty) {
    EditRig rig;
    rig.At(0, 0).fieldA = 0;
    rig.At(1, 0) = MapCell{};
    const Point p = rig.CellCentre(0, 0), q = rig.CellCentre(1, 0);
    rig.PickAt(p);
    rig.PickAt(q);
    EXPECT_EQ(rig.picked, (std::vector<int>{1, 0}));
}

TEST(MapEditing, CtrlClickWithSpritesOrGroupsPaneDoesNothing) {
    for (int pane : {1, 2}) {
        EditRig rig;
        rig.ShowTab(MapTab::FieldB);
        rig.Choose(PaneTab(pane), kEdit, 0);
        const Point p = rig.CellCentre(0, 0);
        EXPECT_EQ(rig.PickAt(p), 0);
        EXPECT_TRUE(rig.picked.empty());
        EXPECT_EQ(rig.At(0, 0), kStart);
    }
}

TEST(MapEditing, FlipTogglesApplyToLaterPutDownsOnly) {
    EditRig rig;
    rig.ShowTab(MapTab::FieldB);
    rig.Choose(PaneTab::Tiles, kEdit, 5);
    rig.Click(0, 0);
    rig.Toggle(&EditingState::vFlip);
    EXPECT_TRUE(OptionsMenu({kCmdVerticalFlip}).Ticked(kCmdVerticalFlip));  // as the menu shows it
    rig.Click(1, 0);
    rig.Toggle(&EditingState::hFlip);
    EXPECT_TRUE(OptionsMenu({kCmdVerticalFlip, kCmdHorizontalFlip}).Ticked(kCmdHorizontalFlip));
    rig.Click(2, 0);
    rig.Choose(PaneTab::Tiles, kEdit, 0);
    rig.Click(3, 0);
    EXPECT_EQ(rig.At(0, 0).prop, 0x0200);
    EXPECT_EQ(rig.At(1, 0).prop, 0x0202);
    EXPECT_EQ(rig.At(2, 0).prop, 0x0203);
    EXPECT_EQ(rig.At(3, 0), (MapCell{0, 2, 1, 0x0200, 7, 9}));  // tile 0 clears its flip bits
    // The picture shows the put-down tile turned by 180 degrees.
    EXPECT_EQ(ViewPixels(rig.view).GetPixel(16, 0), TilePixel(rig.project, 5, 7, 7));
    rig.Toggle(&EditingState::vFlip);
    const OptionsMenu menu({kCmdVerticalFlip, kCmdHorizontalFlip, kCmdVerticalFlip});
    EXPECT_FALSE(menu.Ticked(kCmdVerticalFlip));
    EXPECT_FALSE(menu.state().vFlip);
    EXPECT_TRUE(menu.state().hFlip);
}

TEST(MapEditing, PriorityIsSetForLaterPutDownsAndStampsTakeItFromTheGroup) {
    EditRig rig;
    rig.ShowTab(MapTab::FieldA);
    rig.Choose(PaneTab::Tiles, kEdit, 5);
    rig.Toggle(&EditingState::priority);
    EXPECT_TRUE(OptionsMenu({kCmdPriority}).Ticked(kCmdPriority));  // as the menu shows it
    rig.Toggle(&EditingState::hFlip);
    rig.Click(0, 0);
    EXPECT_EQ(rig.At(0, 0).prop, 0x0501);  // Field A: priority and the mirror; Field B's byte stays
    rig.ShowTab(MapTab::FieldB);
    rig.Click(1, 0);
    EXPECT_EQ(rig.At(1, 0).prop, 0x0205);
    rig.Choose(PaneTab::Tiles, kEdit, 0);  // the empty tile takes no bits, priority neither
    rig.Click(2, 0);
    EXPECT_EQ(rig.At(2, 0).prop, 0x0200);
    rig.Toggle(&EditingState::priority);
    EXPECT_FALSE(OptionsMenu({kCmdPriority, kCmdHorizontalFlip, kCmdPriority}).Ticked(kCmdPriority));
    rig.Choose(PaneTab::Tiles, kEdit, 3);
    rig.Click(3, 0);
    EXPECT_EQ(rig.At(3, 0).prop, 0x0201);
    EXPECT_EQ(rig.At(0, 0).prop, 0x0501);  // earlier cells keep theirs

    // A stamp ignores the toggle: each cell's attr (here priority on one of them) is its own.
    rig.Toggle(&EditingState::priority);
    rig.project.groupSubData[2].attr = kPriority | kFlipV;
    rig.Choose(PaneTab::Groups, kEdit, 0);
    rig.Click(0, 2);
    EXPECT_EQ(rig.At(0, 2).prop, 0x0201);  // group cell (0, 0): its mirror, no priority
    EXPECT_EQ(rig.At(0, 3).prop, 0x0206);  // group cell (0, 1): priority and the v-flip
}

TEST(MapEditing, GroupCellsPaintedOnGroupEditTakeThePriority) {
    EditRig rig;
    rig.ShowTab(MapTab::GroupEdit, 0);
    rig.Choose(PaneTab::Tiles, kEdit, 4);
    rig.Toggle(&EditingState::priority);
    rig.Click(1, 1);
    EXPECT_EQ(rig.project.groupSubData[3], (GroupCell{4, kPriority, 0}));
}

TEST(MapEditing, StampAtTheEdgesWritesOnlyWhatLiesInsideTheMap) {
    EditRig rig;
    rig.ShowTab(MapTab::FieldA);
    rig.Choose(PaneTab::Groups, kEdit, 0);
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
    rig.ShowTab(MapTab::FieldB);
    rig.Choose(PaneTab::Tiles, kEdit, 3);
    const MapGrid before = rig.project.mapData;
    const Rect view = rig.view.Bounds();
    EXPECT_EQ(rig.Click(5, 0), 0);
    EXPECT_EQ(rig.Click(0, 4), 0);
    EXPECT_EQ(rig.ClickAt({view.right, view.top}), 0);
    EXPECT_EQ(rig.ClickAt({view.left - 1, view.top}), 0);
    EXPECT_FALSE(rig.view.Contains({view.right, view.top}));
    EXPECT_TRUE(rig.view.Contains({view.left, view.top}));
    EXPECT_EQ(rig.project.mapData, before);
    // A cell border belongs to the cell to its right.
    EXPECT_EQ(rig.ClickAt({view.left + 8, view.top}), 1);
    EXPECT_EQ(rig.At(1, 0).fieldB, 3);
}

TEST(MapEditing, NothingSelectedPutsDownNothing) {
    EditRig rig;
    rig.ShowTab(MapTab::FieldB);
    rig.Choose(PaneTab::Tiles, kEdit, -1);
    EXPECT_EQ(rig.Click(0, 0), 0);
    EXPECT_EQ(rig.At(0, 0), kStart);
}

TEST(MapEditing, ScrolledGroupEditChangesAndPicksTheCellUnderTheMouse) {
    EditRig rig;
    MakeGroups(rig.project, {{60, 3, 0}}, std::vector<GroupCell>(180));
    rig.ShowTab(MapTab::GroupEdit, 0);  // the window shows it
    rig.ScrollTo(12, 0);
    rig.Choose(PaneTab::Tiles, kEdit, 5);
    rig.Toggle(&EditingState::hFlip);
    EXPECT_EQ(rig.Click(1, 2), 1);
    EXPECT_EQ(rig.project.groupSubData[13 + 2 * 60], (GroupCell{5, kFlipH, 0}));
    rig.Choose(PaneTab::Tiles, kInfo, 5);
    EXPECT_EQ(rig.Click(1, 2), 1);
    const Point p = rig.CellCentre(1, 2);
    rig.Choose(PaneTab::Tiles, kNone, 5);
    rig.PickAt(p);
    EXPECT_EQ(rig.picked, (std::vector<int>{5, 5}));
    rig.Choose(PaneTab::Tiles, kDelete, 5);
    rig.Click(1, 2);
    EXPECT_EQ(rig.project.groupSubData[13 + 2 * 60], (GroupCell{}));
    EXPECT_EQ(rig.Click(1, 3), 0);  // below the group
}

TEST(MapEditing, DragPaintsEachReportedPositionOnly) {
    EditRig rig;
    rig.ShowTab(MapTab::FieldB);
    rig.Choose(PaneTab::Tiles, kEdit, 5);
    rig.Click(0, 0);
    rig.Click(3, 0);
    EXPECT_EQ(rig.At(0, 0).fieldB, 5);
    EXPECT_EQ(rig.At(1, 0).fieldB, 1);
    EXPECT_EQ(rig.At(2, 0).fieldB, 1);
    EXPECT_EQ(rig.At(3, 0).fieldB, 5);
    // Each step asks for the repaint of its own cell and of nothing else.
    const std::vector<std::pair<int, Rect>> parts = {{kMapShown, {0, 0, 8, 8}}, {kMapShown, {24, 0, 32, 8}}};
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
        rig.Zoom(c.zoom);  // the window shows it
        rig.Open();        // the new map, shown
        rig.ScrollTo(c.scrollH, c.scrollV);
        rig.ShowTab(MapTab::FieldB);
        rig.Choose(PaneTab::Tiles, kEdit, 5);
        rig.port.Clear();
        const int w = rig.view.ScreenCellWidth(), h = rig.view.ScreenCellHeight();
        const Rect view = rig.view.Bounds();
        const Rect cell{(c.column - c.scrollH) * w, (c.row - c.scrollV) * h, (c.column - c.scrollH + 1) * w,
                        (c.row - c.scrollV + 1) * h};
        ASSERT_EQ(rig.ClickAt({view.left + cell.left + w / 2, view.top + cell.top + h / 2}), 1) << c.zoom;
        EXPECT_EQ(rig.project.Cell(uint32_t(c.column), uint32_t(c.row)).fieldB, 5);
        const std::vector<std::pair<int, Rect>> parts = {{kMapShown, cell}};
        EXPECT_EQ(rig.port.invalidatedParts, parts) << "zoom " << c.zoom;
        EXPECT_TRUE(rig.port.invalidated.empty());
    }
}

TEST(MapEditing, ASpriteEditRepaintsAsFarAsTheLargestObjectReaches) {
    EditRig rig;
    MakeObjects(rig.project, {Bmp4(8, 8, [](int, int) { return 1; }), Bmp4(13, 21, [](int, int) { return 2; }),
                              Bmp4(8, 8, [](int, int) { return 3; })});
    rig.ShowTab(MapTab::Sprites);  // the window shows it
    rig.Choose(PaneTab::Sprites, kEdit, 2);
    rig.port.Clear();
    EXPECT_EQ(rig.Click(1, 1), 1);
    // The old object of a changed cell may have reached 13 x 21 pixels right and down, here
    // as far as the map's bottom edge.
    const std::vector<std::pair<int, Rect>> parts = {{kMapShown, {8, 8, 16 + 13, 32}}};
    EXPECT_EQ(rig.port.invalidatedParts, parts);
}

TEST(MapEditing, PopUpMenuChecksAndGreysAndRunsTheChoice) {
    struct Case {
        int tab;
        bool zoom;
        bool grid;
    };
    constexpr int kGroupEdit = int(MapTab::GroupEdit);
    for (const Case& c : {Case{0, false, false}, Case{1, true, true}, Case{int(MapTab::Flags), false, false},
                          Case{kGroupEdit, false, true}}) {
        // The map's pop-up menu is the editor's: a 5 x 4 map with group 0 open on "Group Edit"
        // for that tab.
        EditorRig rig(5, 4);
        if (c.tab == kGroupEdit) {
            rig.editor.SelectPaneTab(PaneTab::Groups);
            rig.port.dialogScripts.push_back({DialogStep::Text(kNewGroupWidth, "2"),
                                              DialogStep::Text(kNewGroupHeight, "2"), DialogStep::Click(kDialogOk)});
            rig.editor.Command(kCmdAddGroup);
        }
        rig.editor.SelectMapTab(c.tab);
        ASSERT_EQ(rig.editor.MapTabIndex(), c.tab);
        if (c.zoom) rig.editor.Command(kCmdZoom);
        if (c.grid) rig.editor.Command(kCmdShowGrid);
        rig.port.popupAnswers.push_back(kCmdZoom);
        rig.editor.ContextMenu(rig.Cell(0, 0), {500, 600});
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
        for (size_t i : {0u, 1u, 2u, 5u}) EXPECT_EQ(m.items[i].enabled, c.tab != kGroupEdit) << i;
        EXPECT_EQ(rig.port.popupPoints[0], (Point{500, 600}));
        EXPECT_EQ(rig.editor.state().zoom, c.zoom ? 1 : 2);  // the chosen "Zoom x2" ran
    }
    // Without a project the map shows no menu.
    FakePort port;
    MemoryFiles files;
    Editor closed(port, files);
    closed.Start();
    const Rect map = closed.layout[Part::MapView];
    closed.ContextMenu({map.left + 1, map.top + 1}, {1, 1});
    EXPECT_TRUE(port.popups.empty());
}

TEST(MapEditing, ZoomToggleChecksTheMenuAndKeepsTheScrollCell) {
    // Through the editor, whose window leaves the map view 320 x 240 pixels.
    EditorRig rig(100, 100, 6, {562, 281});
    ASSERT_EQ(rig.editor.mapView.Bounds().Width(), 320);
    ASSERT_EQ(rig.editor.mapView.Bounds().Height(), 240);
    rig.editor.Command(kCmdZoom);  // the window shows it
    EXPECT_TRUE(rig.editor.CommandChecked(kCmdZoom));
    EXPECT_EQ(rig.editor.MapScrollBar(false).maximum, 100 - 240 / 16);
    rig.editor.ScrollMapTo(30, 80);
    rig.editor.Command(kCmdZoom);  // the window shows it
    EXPECT_FALSE(rig.editor.CommandChecked(kCmdZoom));
    EXPECT_EQ(rig.editor.state().SurfaceZoom(), 1);
    EXPECT_EQ(rig.editor.state().scroll.x, 30);
    EXPECT_EQ(rig.editor.state().scroll.y, 100 - 240 / 8);  // clamped to the new range
}

}  // namespace
}  // namespace qnm::test

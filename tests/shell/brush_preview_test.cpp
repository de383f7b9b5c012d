// The brush's preview in mode Edit: what a click would put down (the current tile with the
// brush's flips and priority, the current sprite, the current group from its top-left cell)
// floats half see-through at the cell under the pointer, as a floating paste does. It follows
// the pointer redrawing only the cells it leaves and enters, goes when the pointer leaves the
// view, while the button is held, while Ctrl picks, while a paste floats and wherever a click
// would put nothing down; it is never part of the project or its history.

#include <sstream>

#include "shell_fixture.h"
#include "view_pixels.h"

namespace qnm::test {
namespace {

class BrushPreviewTest : public ShellTest {
public:
    // The client pixel at the middle of map cell (x, y) as the view shows it now.
    Point At(int x, int y) const {
        const int cw = editor.mapView.ScreenCellWidth(), ch = editor.mapView.ScreenCellHeight();
        const Point scroll = editor.state().scroll;
        return {RectOf(Part::MapView).left + (x - scroll.x) * cw + cw / 2,
                RectOf(Part::MapView).top + (y - scroll.y) * ch + ch / 2};
    }
    // A 40 x 30 map over 6 tiles whose Field B holds 1 + (x + y) % 4 and Field A 2 on the
    // diagonal, a 16 x 8 sprite and an 8 x 24 one, and the group of Field B's cells (1, 1) to
    // (3, 2) less (3, 2), made from a selection; the history starts empty.
    void Prepare() {
        NewProject(40, 30, 6);
        for (uint32_t y = 0; y < 30; ++y)
            for (uint32_t x = 0; x < 40; ++x) {
                MapCell& c = project().Cell(x, y);
                c.fieldB = uint16_t(1 + (x + y) % 4);
                if (x == y) c.fieldA = 2;
            }
        WriteFile(dir / "s.bmp", Bmp4File(16, 8, [](int x, int y) { return (x + 2 * y) & 15; }));
        WriteFile(dir / "t.bmp", Bmp4File(8, 24, [](int x, int y) { return (x * y + 3) & 15; }));
        editor.SelectPaneTab(PaneTab::Sprites);
        for (const char* name : {"s.bmp", "t.bmp"}) {
            port.fileAnswers.push_back(dir / name);
            editor.Command(kCmdAddSprite);
        }
        editor.SelectMapTab(int(qnm::MapTab::FieldB));
        editor.SelectCells({1, 1, 4, 3}, SelectOp::Replace);
        editor.SelectCells({3, 2, 4, 3}, SelectOp::Subtract);
        editor.Command(kCmdGroupFromSelection);
        editor.SelectCells({}, SelectOp::Replace);
        editor.SelectPaneTab(PaneTab::Tiles);
        editor.mapView.RedrawMap(false);
        editor.history.Clear();
        project().modified.MarkSaved();
        port.Clear();
    }
    // The preview as text: "none", or "at X,Y WxH" with each masked cell's fields.
    std::string Preview() const {
        const std::optional<FloatingPaste>& p = editor.state().preview;
        if (!p) return "none";
        std::ostringstream os;
        const Region& r = *p->region;
        os << "at " << p->at.x << "," << p->at.y << " " << r.width << "x" << r.height << " kind " << int(r.kind);
        for (uint32_t y = 0; y < r.height; ++y)
            for (uint32_t x = 0; x < r.width; ++x)
                if (r.mask.Contains(x, y)) {
                    const MapCell& c = r.At(x, y);
                    os << " (" << x << "," << y << ") " << c.fieldB << "/" << c.prop << "/" << c.sprite;
                }
        return os.str();
    }
};

TEST_F(BrushPreviewTest, ShowsWhatAClickWouldPutDownOnEachTabOnlyInModeEdit) {
    Prepare();
    struct Case {
        qnm::MapTab tab;
        PaneTab pane;
        EditMode mode;
        int item;
        bool h, v, priority;
        std::string expected;
    };
    const Case cases[] = {
        // The tile with the brush's flips (1 left-right, 2 top-bottom) and priority (4).
        {qnm::MapTab::FieldB, PaneTab::Tiles, EditMode::Edit, 3, false, false, false, "at 5,4 1x1 kind 1 (0,0) 3/0/0"},
        {qnm::MapTab::FieldB, PaneTab::Tiles, EditMode::Edit, 3, true, false, true, "at 5,4 1x1 kind 1 (0,0) 3/5/0"},
        {qnm::MapTab::FieldA, PaneTab::Tiles, EditMode::Edit, 4, false, true, false, "at 5,4 1x1 kind 1 (0,0) 4/2/0"},
        {qnm::MapTab::FieldA, PaneTab::Tiles, EditMode::Edit, 4, true, true, true, "at 5,4 1x1 kind 1 (0,0) 4/7/0"},
        // The sprite, on its own tab.
        {qnm::MapTab::Sprites, PaneTab::Sprites, EditMode::Edit, 2, false, false, false, "at 5,4 1x1 kind 2 (0,0) 0/0/2"},
        // The group from the cell under the pointer, its empty cell left out as a stamp leaves it.
        {qnm::MapTab::FieldB, PaneTab::Groups, EditMode::Edit, 0, false, false, false,
         "at 5,4 3x2 kind 1 (0,0) 3/0/0 (1,0) 4/0/0 (2,0) 1/0/0 (0,1) 4/0/0 (1,1) 1/0/0"},
        {qnm::MapTab::FieldA, PaneTab::Groups, EditMode::Edit, 0, true, false, false,
         "at 5,4 3x2 kind 1 (0,0) 3/0/0 (1,0) 4/0/0 (2,0) 1/0/0 (0,1) 4/0/0 (1,1) 1/0/0"},
        // Nowhere else: the other modes, the combined tab, a tab the pane does not paint, the
        // empty tile and the empty sprite (a click erases: there is nothing to show).
        {qnm::MapTab::FieldB, PaneTab::Tiles, EditMode::Info, 3, false, false, false, "none"},
        {qnm::MapTab::FieldB, PaneTab::Tiles, EditMode::Delete, 3, false, false, false, "none"},
        {qnm::MapTab::FieldB, PaneTab::Tiles, EditMode::Select, 3, false, false, false, "none"},
        {qnm::MapTab::FieldB, PaneTab::Tiles, EditMode::Fill, 3, false, false, false, "none"},
        {qnm::MapTab::Combined, PaneTab::Tiles, EditMode::Edit, 3, false, false, false, "none"},
        {qnm::MapTab::Sprites, PaneTab::Tiles, EditMode::Edit, 3, false, false, false, "none"},
        {qnm::MapTab::FieldB, PaneTab::Sprites, EditMode::Edit, 1, false, false, false, "none"},
        {qnm::MapTab::Combined, PaneTab::Groups, EditMode::Edit, 0, false, false, false, "none"},
        {qnm::MapTab::FieldB, PaneTab::Tiles, EditMode::Edit, 0, false, false, false, "none"},
        {qnm::MapTab::Sprites, PaneTab::Sprites, EditMode::Edit, 0, false, false, false, "none"},
        // The value tabs show numbers: nothing floats there.
        {qnm::MapTab::Flags, PaneTab::Values, EditMode::Edit, 0, false, false, false, "none"},
        {qnm::MapTab::Specials, PaneTab::Tiles, EditMode::Edit, 3, false, false, false, "none"},
    };
    for (const Case& c : cases) {
        input.Leave();
        editor.SelectPaneTab(c.pane);
        editor.SelectMapTab(int(c.tab));
        editor.SetMode(c.mode);
        editor.SelectItem(c.item);
        if (editor.state().hFlip != c.h) editor.Command(kCmdHorizontalFlip);
        if (editor.state().vFlip != c.v) editor.Command(kCmdVerticalFlip);
        if (editor.state().priority != c.priority) editor.Command(kCmdPriority);
        EXPECT_EQ(Preview(), "none") << "the pointer is off the map";
        input.Move(At(5, 4), false);
        EXPECT_EQ(Preview(), c.expected) << int(c.tab) << " " << int(c.pane) << " " << int(c.mode) << " " << c.item;
        // What the view shows, and every block it holds, is the whole picture with the
        // preview drawn over it in one piece.
        EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
        EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
    }
}

TEST_F(BrushPreviewTest, FollowsThePointerRedrawingOnlyTheCellsItLeavesAndEnters) {
    Prepare();
    editor.SelectMapTab(int(qnm::MapTab::FieldB));
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(3);
    editor.Command(kCmdHorizontalFlip);
    const Surface plain = ViewPixels(editor.mapView);
    input.Move(At(2, 2), false);
    ASSERT_EQ(Preview(), "at 2,2 1x1 kind 1 (0,0) 3/1/0");
    EXPECT_FALSE(ViewPixels(editor.mapView) == plain);
    const int cw = editor.mapView.ScreenCellWidth(), ch = editor.mapView.ScreenCellHeight();
    const Rect view = RectOf(Part::MapView);
    auto cellRect = [&](int x, int y) { return Rect{x * cw, y * ch, (x + 1) * cw, (y + 1) * ch}; };
    // Each move repaints the cell left and the cell entered, nothing else.
    const Point path[] = {{3, 2}, {9, 7}, {8, 8}};
    Point from{2, 2};
    for (const Point to : path) {
        port.invalidated.clear();
        port.invalidatedParts.clear();
        input.Move(At(to.x, to.y), false);
        EXPECT_TRUE(port.invalidated.empty()) << "no repaint of the whole view";
        std::vector<Rect> parts;
        for (const auto& [id, r] : port.invalidatedParts)
            if (id == kMapShown) parts.push_back(r);
        EXPECT_EQ(parts, (std::vector<Rect>{cellRect(from.x, from.y), cellRect(to.x, to.y)})) << to.x << "," << to.y;
        EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
        EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
        from = to;
    }
    // Within the same cell: nothing.
    port.invalidatedParts.clear();
    input.Move({At(8, 8).x + 1, At(8, 8).y}, false);
    EXPECT_TRUE(port.invalidatedParts.empty());
    // A group moved a cell: where it was and where it is overlap, their box is repainted once.
    editor.SelectPaneTab(PaneTab::Groups);
    ASSERT_EQ(Preview().substr(0, 12), "at 8,8 3x2 k");
    port.invalidatedParts.clear();
    input.Move(At(9, 8), false);
    ASSERT_EQ(port.invalidatedParts.size(), 1u);
    EXPECT_EQ(port.invalidatedParts[0].second, Bounding(cellRect(8, 8), cellRect(11, 9)));
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    // Off the view it goes, and the view is as it was without it.
    input.Move({view.right + 5, view.top + 5}, false);
    EXPECT_EQ(Preview(), "none");
    EXPECT_TRUE(ViewPixels(editor.mapView) == plain);
    input.Move(At(4, 4), false);
    input.Leave();
    EXPECT_EQ(Preview(), "none");
    EXPECT_TRUE(ViewPixels(editor.mapView) == plain);
}

TEST_F(BrushPreviewTest, ASpriteShowsWholeFromItsCellAndLeavesNothingBehindWhereverItGoes) {
    Prepare();
    editor.SelectMapTab(int(qnm::MapTab::Sprites));
    editor.SelectPaneTab(PaneTab::Sprites);
    editor.SetMode(EditMode::Edit);
    // Sprites already on the map, under and beside the path: the preview lies over them.
    for (const Point at : {Point{4, 4}, Point{5, 5}, Point{38, 28}})
        project().Cell(uint32_t(at.x), uint32_t(at.y)).sprite = 1;
    editor.mapView.RedrawMap(false);
    const Surface plain = ViewPixels(editor.mapView);
    for (const int zoom : {1, 2}) {
        editor.Zoom(zoom);
        for (const int sprite : {1, 2}) {
            editor.SelectItem(sprite);
            // Along a row, down a column, onto the sprites, to the map's last cells and back.
            const Point path[] = {{3, 4}, {4, 4}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {20, 10}, {39, 29}, {38, 29}, {39, 28}, {1, 1}};
            for (const Point at : path) {
                // (At zoom 2 the map's far cells lie beyond the view.)
                if (!editor.mapView.Contains(At(at.x, at.y))) continue;
                input.Move(At(at.x, at.y), false);
                ASSERT_EQ(Preview().substr(0, 3), "at ") << at;
                EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state())) << zoom << " " << sprite << " " << at;
            }
            EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
        }
        input.Leave();
        EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    }
    editor.Zoom(1);
    EXPECT_TRUE(ViewPixels(editor.mapView) == plain);
}

TEST_F(BrushPreviewTest, GoesWhileTheButtonIsHeldWhileCtrlPicksAndWhileAPasteFloats) {
    Prepare();
    editor.SelectMapTab(int(qnm::MapTab::FieldB));
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(5);
    input.Move(At(6, 6), false);
    ASSERT_EQ(Preview(), "at 6,6 1x1 kind 1 (0,0) 5/0/0");
    // A drag paints what the preview showed; the painted cells are the preview's, so it stays
    // away until the button is up.
    input.Press(At(6, 6));
    EXPECT_EQ(Preview(), "none");
    input.Move(At(8, 6), true);
    EXPECT_EQ(Preview(), "none");
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    input.Release();
    EXPECT_EQ(Preview(), "at 8,6 1x1 kind 1 (0,0) 5/0/0");
    EXPECT_EQ(project().Cell(7, 6).fieldB, 5);
    // Ctrl makes the pointer the pipette: a click picks and puts nothing down.
    input.Move(At(9, 6), false, true);
    EXPECT_EQ(Preview(), "none");
    editor.PipetteKey(false);
    EXPECT_EQ(Preview(), "at 9,6 1x1 kind 1 (0,0) 5/0/0");
    // A floating paste is what a click puts down then: the preview gives way to it.
    editor.SelectCells({0, 0, 2, 2}, SelectOp::Replace);
    editor.Command(kCmdCopy);
    editor.Command(kCmdPaste);
    ASSERT_TRUE(editor.state().floating);
    EXPECT_EQ(Preview(), "none");
    editor.Command(kCmdCancelPaste);
    EXPECT_EQ(Preview(), "at 9,6 1x1 kind 1 (0,0) 5/0/0");
    // A mode or tab change that leaves nothing to put down takes it away at once.
    editor.SetMode(EditMode::Info);
    EXPECT_EQ(Preview(), "none");
    editor.SetMode(EditMode::Edit);
    EXPECT_EQ(Preview(), "at 9,6 1x1 kind 1 (0,0) 5/0/0");
    editor.SelectMapTab(int(qnm::MapTab::Combined));
    EXPECT_EQ(Preview(), "none");
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    editor.SelectMapTab(int(qnm::MapTab::FieldB));
    editor.SetMode(EditMode::Edit);
    EXPECT_NE(Preview(), "none");
    // A scroll or a zoom under a still pointer: the preview stays under it.
    editor.Zoom(2);
    Resize(500, 400);
    ASSERT_GT(editor.mapView.ScrollLimit().x, 2);
    ASSERT_GT(editor.mapView.ScrollLimit().y, 1);
    const Point pointer = At(3, 3);
    input.Move(pointer, false);
    ASSERT_EQ(Preview().substr(0, 6), "at 3,3");
    editor.ScrollMap(2, 1);
    EXPECT_EQ(Preview().substr(0, 6), "at 5,4");
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    editor.Zoom(1);
    EXPECT_EQ(editor.state().preview->at, editor.mapView.CellAt(pointer).AsPoint());
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
}

TEST_F(BrushPreviewTest, FollowsAGroupThatChangesUnderIt) {
    Prepare();
    editor.SelectMapTab(int(qnm::MapTab::FieldB));
    editor.SelectPaneTab(PaneTab::Groups);
    editor.SetMode(EditMode::Edit);
    input.Move(At(4, 4), false);
    const std::string before = Preview();
    ASSERT_NE(before, "none");
    // The group's first cell painted on "Group Edit", then back: the preview shows the cell
    // as it is now.
    editor.Command(kCmdEditGroup);
    ASSERT_EQ(editor.state().mapTab, qnm::MapTab::GroupEdit);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(5);
    input.Click(At(0, 0));
    ASSERT_EQ(project().groupSubData[0].tile, 5);
    editor.SelectMapTab(int(qnm::MapTab::FieldB));
    editor.SelectPaneTab(PaneTab::Groups);
    editor.SetMode(EditMode::Edit);
    input.Move(At(4, 4), false);
    EXPECT_EQ(Preview(), "at 4,4 3x2 kind 1 (0,0) 5/0/0 (1,0) 4/0/0 (2,0) 1/0/0 (0,1) 4/0/0 (1,1) 1/0/0");
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    // An undo on the map tab changes the group back under the still pointer.
    editor.Command(kCmdUndo);
    EXPECT_EQ(Preview(), before);
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
}

TEST_F(BrushPreviewTest, IsNoPartOfTheProjectOrItsHistory) {
    Prepare();
    const Project before = project();
    for (const auto& [tab, pane] : {std::pair{qnm::MapTab::FieldB, PaneTab::Tiles}, {qnm::MapTab::Sprites, PaneTab::Sprites},
                                    {qnm::MapTab::FieldA, PaneTab::Groups}}) {
        editor.SelectPaneTab(pane);
        editor.SelectMapTab(int(tab));
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(1);
        for (int x = 0; x < 8; ++x) {
            input.Move(At(x, x / 2), false);
            ASSERT_NE(Preview(), "none");
        }
    }
    EXPECT_FALSE(project().modified.IsModified());
    EXPECT_FALSE(editor.CommandEnabled(kCmdUndo));
    EXPECT_EQ(project().mapData, before.mapData);
    EXPECT_EQ(editor.Title().find('*'), std::string::npos);
}

}  // namespace
}  // namespace qnm::test

// Creating groups through the "New Group..." dialog, opening them for editing, deleting them,
// and the picture of a group.

#include "document/dialogs/new_group_dialog.h"
#include "mapview/group_image.h"
#include "pane_fixture.h"

namespace qnm::test {
namespace {

class GroupLibraryTest : public PaneTest {
protected:
    // "Add Group" from the "Groups" tab with the sizes typed as given, then OK.
    void AddGroup(const std::string& w, const std::string& h) {
        editor.SelectPaneTab(PaneTab::Groups);
        port.dialogScripts.push_back({DialogStep::Text(kNewGroupWidth, w), DialogStep::Text(kNewGroupHeight, h),
                                      DialogStep::Click(kDialogOk)});
        editor.Command(kCmdAddGroup);
    }
    // Paints tile onto cell (x, y) of the group open on "Group Edit", in mode "Edit".
    void PaintGroupCell(int x, int y, int tile) {
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(tile);
        const Rect view = editor.layout[Part::MapView];
        input.Press({view.left + x * 8 + 2, view.top + y * 8 + 2});
        input.Release();
    }
    std::vector<std::string> MapTabs() const { return editor.MapTabTitles(); }
};

TEST_F(GroupLibraryTest, DialogStartsAtOneByOneAndOkOpensTheNewGroup) {
    NewProject(2, 2);
    AddGroup("1", "1");
    ASSERT_EQ(port.dialogs.size(), 1u);
    EXPECT_EQ(port.dialogs[0].resourceId, 1536);
    EXPECT_EQ(port.dialogs[0].caption, "New Group...");
    EXPECT_EQ(port.dialogs[0].result, kDialogOk);
    EXPECT_TRUE(port.messages.empty());
    ASSERT_EQ(editor.project.groupHeader.count, 1u);
    EXPECT_EQ(editor.project.groupData, (std::vector<GroupRecord>{{1, 1, 0}}));
    EXPECT_EQ(editor.project.groupSubData, (std::vector<GroupCell>{{}}));
    // After the six tabs that are always there.
    EXPECT_EQ(MapTabs().size(), 7u);
    EXPECT_EQ(MapTabs()[6], "Group Edit");
    EXPECT_EQ(editor.MapTabIndex(), 6);
    EXPECT_EQ(editor.state().editedGroup, 0);
    EXPECT_EQ(int(editor.state().paneTab), 0);
    EXPECT_EQ(int(editor.state().mode), 1);
    EXPECT_EQ(editor.state().currentGroup, 0);
}

TEST_F(GroupLibraryTest, InitialTextsOfTheDialog) {
    NewProject(2, 2);
    editor.SelectPaneTab(PaneTab::Groups);
    port.dialogScripts.push_back({DialogStep::Click(kDialogCancel)});
    editor.Command(kCmdAddGroup);
    ASSERT_EQ(port.dialogs.size(), 1u);
    std::map<int, std::string> texts;
    for (const auto& [id, control] : port.dialogs[0].controls) texts[id] = control.kind == ControlKind::Label ? control.label : control.text;
    EXPECT_EQ(texts[kNewGroupWidth], "1");
    EXPECT_EQ(texts[kNewGroupHeight], "1");
    EXPECT_EQ(texts[-1], "SizeH");
    EXPECT_EQ(texts[-2], "SizeV");
    EXPECT_EQ(editor.project.groupHeader.count, 0u);
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs));
}

TEST_F(GroupLibraryTest, SizesAreCheckedAgainstTheMap) {
    const std::string atLeast = "Group must be at least 1x1", bigger = "Group can't be bigger than map!";
    const struct {
        const char* w;
        const char* h;
        std::vector<std::string> messages;
    } cases[] = {
        {"10", "1", {bigger}}, {"1", "8", {bigger}}, {"0", "5", {atLeast}},
        {"0", "8", {atLeast, bigger}}, {"x", "2", {atLeast}}, {"9", "7", {}},
    };
    NewProject(10, 8);
    for (const auto& c : cases) {
        port.Clear();
        const unsigned before = editor.project.groupHeader.count;
        AddGroup(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(port.Texts(), c.messages);
        for (const auto& m : port.messages) {
            EXPECT_EQ(m.caption, "Warning");
            EXPECT_EQ(m.icon, Icon::Warning);
        }
        ASSERT_EQ(port.dialogs.size(), 1u);
        // A refused size keeps the dialog open (the script runs out), as typed.
        EXPECT_EQ(port.dialogs[0].ranOut, !c.messages.empty());
        EXPECT_EQ(editor.project.groupHeader.count, before + (c.messages.empty() ? 1 : 0));
    }
    EXPECT_EQ(editor.project.groupData, (std::vector<GroupRecord>{{9, 7, 0}}));
    EXPECT_EQ(editor.project.groupSubData.size(), 63u);
}

TEST_F(GroupLibraryTest, AMapOneCellWideTakesNoGroup) {
    NewProject(1, 5);
    AddGroup("1", "1");
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"Group can't be bigger than map!"});
    EXPECT_EQ(editor.project.groupHeader.count, 0u);
}

TEST_F(GroupLibraryTest, ASecondGroupsCellsFollowTheFirstsAndEditingItLeavesTheFirstAlone) {
    NewProject(10, 8, 5);
    AddGroup("2", "2");
    PaintGroupCell(1, 1, 3);
    EXPECT_EQ(editor.project.groupSubData[3], (GroupCell{3, 0, 0}));
    AddGroup("3", "1");
    ASSERT_EQ(editor.project.groupSubData.size(), 7u);
    EXPECT_EQ(editor.state().editedGroup, 1);
    PaintGroupCell(0, 0, 4);
    PaintGroupCell(2, 0, 2);
    const std::vector<GroupCell> expected = {{}, {}, {}, {3, 0, 0}, {4, 0, 0}, {}, {2, 0, 0}};
    EXPECT_EQ(editor.project.groupSubData, expected);
}

TEST_F(GroupLibraryTest, EditGroupOpensTheCurrentGroupFromTheGroupsTab) {
    NewProject(10, 8);
    AddGroup("2", "2");
    AddGroup("3", "3");
    editor.SelectMapTab(0);
    EXPECT_EQ(editor.state().editedGroup, -1);
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_EQ(editor.state().currentGroup, 0);
    editor.CommandByKey(kCmdKeypadPlus);
    EXPECT_EQ(editor.state().currentGroup, 1);
    editor.Command(kCmdEditGroup);
    EXPECT_EQ(editor.state().editedGroup, 1);
    EXPECT_EQ(editor.MapTabIndex(), int(MapTab::GroupEdit));
    EXPECT_EQ(int(editor.state().paneTab), 0);

    editor.Command(kCmdEditGroup);  // only from the "Groups" tab
    EXPECT_EQ(int(editor.state().paneTab), 0);
}

TEST_F(GroupLibraryTest, DeleteGroupRemovesTheCurrentOneAndTheNextTakesItsPlace) {
    NewProject(10, 8, 5);
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_FALSE(editor.CommandEnabled(kCmdDeleteGroup));
    editor.Command(kCmdDeleteGroup);  // no group yet
    EXPECT_EQ(editor.history.Steps(), 0u);
    // Three groups of different sizes, each with its own tile in its first cell.
    for (int g = 0; g < 3; ++g) {
        AddGroup(std::to_string(g + 1), "2");
        PaintGroupCell(0, 0, g + 1);
    }
    // Group 1 stamped on Field B: the stamp is cells and stays.
    editor.SelectPaneTab(PaneTab::Groups);
    editor.SelectMapTab(1);
    editor.SelectItem(1);
    const Rect view = editor.layout[Part::MapView];
    input.Press({view.left + 2, view.top + 2});
    input.Release();
    ASSERT_EQ(editor.project.Cell(0, 0).fieldB, 2);
    EXPECT_TRUE(editor.CommandEnabled(kCmdDeleteGroup));

    editor.Command(kCmdDeleteGroup);
    EXPECT_TRUE(port.messages.empty());
    ASSERT_EQ(editor.project.groupHeader.count, 2u);
    EXPECT_EQ(editor.project.groupData, (std::vector<GroupRecord>{{1, 2, 0}, {3, 2, 0}}));
    ASSERT_EQ(editor.project.groupSubData.size(), 2u + 6u);
    EXPECT_EQ(editor.project.groupSubData[2].tile, 3);
    EXPECT_EQ(editor.project.Cell(0, 0).fieldB, 2);
    // The group that was number 2 is current now, shown as number 1.
    EXPECT_EQ(editor.state().currentGroup, 1);
    EXPECT_EQ(Label(), "Group n°1");
    EXPECT_EQ(UpDown().rangeMax, 1);
    EXPECT_EQ(UpDown().position, 1);

    // Deleting the last group makes the new last one current; deleting every group leaves
    // nothing to edit, delete or export, and no mode.
    editor.Command(kCmdDeleteGroup);
    EXPECT_EQ(editor.state().currentGroup, 0);
    EXPECT_EQ(editor.project.groupData, (std::vector<GroupRecord>{{1, 2, 0}}));
    editor.Command(kCmdDeleteGroup);
    EXPECT_EQ(editor.project.groupHeader.count, 0u);
    EXPECT_TRUE(editor.project.groupSubData.empty());
    EXPECT_EQ(editor.state().currentGroup, -1);
    EXPECT_EQ(Label(), "No Group");
    for (int id : {kCmdEditGroup, kCmdDeleteGroup, kCmdExportGroupBitmap})
        EXPECT_FALSE(editor.CommandEnabled(id)) << id;
    EXPECT_TRUE(editor.CommandEnabled(kCmdAddGroup));
    EXPECT_EQ(editor.state().mode, EditMode::None);
    EXPECT_FALSE(editor.ModeEnabled(EditMode::Edit));

    // Each delete is one step; undone, the groups come back at their numbers.
    EXPECT_EQ(editor.CommandText(kCmdUndo), "&Undo Delete Group\tCtrl+Z");
    for (int i = 0; i < 3; ++i) editor.Command(kCmdUndo);
    EXPECT_EQ(editor.project.groupData, (std::vector<GroupRecord>{{1, 2, 0}, {2, 2, 0}, {3, 2, 0}}));
    EXPECT_EQ(editor.project.groupSubData[2].tile, 2);
    EXPECT_TRUE(editor.CommandEnabled(kCmdDeleteGroup));
}

// The one group deleted and the deletion undone on the "Groups" tab: the pane shows the group
// that came back, ready to stamp, and the commands on it work; redone, nothing is left to show.
TEST_F(GroupLibraryTest, UndoingTheDeletionOfTheOnlyGroupShowsItAgain) {
    NewProject(10, 8, 5);
    AddGroup("2", "2");
    PaintGroupCell(1, 1, 3);
    editor.SelectPaneTab(PaneTab::Groups);
    editor.Command(kCmdDeleteGroup);
    ASSERT_EQ(editor.project.groupHeader.count, 0u);
    ASSERT_EQ(Label(), "No Group");

    editor.Command(kCmdUndo);
    ASSERT_EQ(editor.project.groupHeader.count, 1u);
    EXPECT_EQ(editor.state().currentGroup, 0);
    EXPECT_EQ(Label(), "Group n°0");
    EXPECT_EQ(UpDown().rangeMax, 0);
    EXPECT_EQ(editor.state().mode, EditMode::Edit);
    EXPECT_TRUE(editor.ModeEnabled(EditMode::Edit));
    // The preview is the group: its painted cell shows tile 3 (the 2 x 2 group fills the pane
    // at the largest whole zoom).
    const Surface& pane = Paint();
    const int zoom = std::min(PaneRect().Width() / 16, PaneRect().Height() / 16);
    ASSERT_GT(zoom, 0);
    EXPECT_EQ(pane.GetPixel(zoom * 8 + zoom * 2, zoom * 8 + zoom * 5), TileColour(3, 2, 5));
    // Edit Group opens it, Export Group Bitmap writes its picture.
    port.fileAnswers.push_back(dir / "group.bmp");
    editor.Command(kCmdExportGroupBitmap);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_FALSE(ReadFile(dir / "group.bmp").empty());
    editor.Command(kCmdEditGroup);
    EXPECT_EQ(editor.MapTabIndex(), int(MapTab::GroupEdit));
    EXPECT_EQ(editor.state().editedGroup, 0);

    // Redone from the "Groups" tab, the deletion leaves no group and no mode again.
    editor.SelectPaneTab(PaneTab::Groups);
    editor.Command(kCmdRedo);
    EXPECT_EQ(editor.project.groupHeader.count, 0u);
    EXPECT_EQ(editor.state().currentGroup, -1);
    EXPECT_EQ(Label(), "No Group");
    EXPECT_EQ(editor.state().mode, EditMode::None);
}

// With groups before and after it, an undone deletion shows the group that came back at its
// number, not the one that took its place.
TEST_F(GroupLibraryTest, UndoingADeletionShowsTheGroupThatCameBack) {
    NewProject(10, 8, 5);
    for (int g = 0; g < 3; ++g) AddGroup(std::to_string(g + 1), "1");
    editor.SelectPaneTab(PaneTab::Groups);
    editor.SelectItem(1);
    editor.Command(kCmdDeleteGroup);
    ASSERT_EQ(editor.state().currentGroup, 1);  // the third group, now number 1
    editor.SelectItem(0);
    editor.Command(kCmdUndo);
    EXPECT_EQ(editor.state().currentGroup, 1);
    EXPECT_EQ(Label(), "Group n°1");
    EXPECT_EQ(editor.project.groupData[1].width, 2);
}

TEST_F(GroupLibraryTest, DeleteGroupActsOnlyFromTheGroupsTab) {
    NewProject(10, 8);
    AddGroup("2", "2");
    ASSERT_EQ(int(editor.state().paneTab), 0);
    editor.Command(kCmdDeleteGroup);
    EXPECT_EQ(editor.project.groupHeader.count, 1u);
    editor.SelectPaneTab(PaneTab::Sprites);
    editor.Command(kCmdDeleteGroup);
    EXPECT_EQ(editor.project.groupHeader.count, 1u);
}

class GroupPictureTest : public GroupLibraryTest {
protected:
    // A 2 x 1 group: tile 1 as it is, then cell 2 as given.
    void MakeGroup(GroupCell second, int width = 2) {
        NewProject(30, 8);
        AddGroup(std::to_string(width), "1");
        editor.project.groupSubData[0] = {1, 0, 0};
        editor.project.groupSubData[1] = second;
    }
};

TEST_F(GroupPictureTest, TwoByOneGroupFillsA125By112WindowAtZoomSeven) {
    MakeGroup({2, kFlipH, 0});
    Surface s(125, 112);
    s.FillRect(s.Bounds(), Rgb(1, 2, 3));
    DrawGroupImage(editor.project, editor.tileImages, 0, s, 0, 0, 255);
    for (int y : {0, 3, 7})
        for (int x : {0, 4, 7}) {
            EXPECT_EQ(s.GetPixel(7 * x + 3, 7 * y + 6), TileColour(1, x, y)) << x << "," << y;
            EXPECT_EQ(s.GetPixel(56 + 7 * x, 7 * y), TileColour(2, 7 - x, y)) << x << "," << y;  // mirrored
        }
    EXPECT_EQ(s.GetPixel(112, 3), Rgb(1, 2, 3));  // right of the picture
    EXPECT_EQ(s.GetPixel(3, 56), Rgb(1, 2, 3));   // below it
}

TEST_F(GroupPictureTest, EmptyCellsShowPaletteEntryZeroOnTheGroupsTab) {
    MakeGroup({});
    editor.SelectPaneTab(PaneTab::Groups);
    // 203 x 241 pixels: 203 / 16 = 12, 241 / 8 = 30, so zoom 12.
    const Surface& s = Paint();
    EXPECT_EQ(s.GetPixel(12 * 5, 12 * 2), TileColour(1, 5, 2));
    EXPECT_EQ(s.GetPixel(96 + 40, 50), PaletteColour(0));
    EXPECT_EQ(s.GetPixel(195, 50), kBackground);
    EXPECT_EQ(s.GetPixel(50, 96), kBackground);
}

TEST_F(GroupPictureTest, AGroupWiderThanTheWindowIsCutAtZoomOne) {
    MakeGroup({2, 0, 0}, 20);
    Surface s(125, 112);
    DrawGroupImage(editor.project, editor.tileImages, 0, s, 0, 0, 255);
    EXPECT_EQ(s.GetPixel(3, 3), TileColour(1, 3, 3));
    EXPECT_EQ(s.GetPixel(8 + 3, 5), TileColour(2, 3, 5));
    EXPECT_EQ(s.GetPixel(124, 7), PaletteColour(0));
    EXPECT_EQ(s.GetPixel(124, 8), 0xFF000000u);  // the surface's own black below the picture

    Surface none(125, 112);
    DrawGroupImage(editor.project, editor.tileImages, 5, none, 0, 0, 255);  // no such group
    EXPECT_EQ(none, Surface(125, 112));
}

}  // namespace
}  // namespace qnm::test

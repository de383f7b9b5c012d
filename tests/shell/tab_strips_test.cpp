// The two tab strips: their items, the life of the "Group Edit" tab and what a tile-pane tab
// change does to the menu items and the mode buttons.

#include "shell_fixture.h"

namespace qnm::test {
namespace {

using TabStripsTest = ShellTest;

TEST_F(TabStripsTest, StripsStartWithTheirFixedTabsAndTheFirstSelected) {
    EXPECT_EQ(MapTabs(), (std::vector<std::string>{"Field A/Field B/Sprites", "Field B", "Field A", "Sprites"}));
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(port.Control(kTabTile).items, (std::vector<std::string>{"Tiles", "Sprites", "Groups"}));
    EXPECT_EQ(port.Control(kTabTile).selection, 0);
    EXPECT_EQ(editor.Get_EditGroup(), -1);
    for (int id : {kButtonInfo, kButtonEdit, kButtonDelete}) EXPECT_FALSE(port.Control(id).enabled);
}

TEST_F(TabStripsTest, AnyOtherMapTabEndsTheGroupEdit) {
    NewProject(10, 8);
    for (int other : {0, 1, 2, 3}) {
        AddGroup(2, 2);
        ASSERT_EQ(MapTabs().size(), 5u);
        ASSERT_EQ(MapTab(), 4);
        ClickTab(kTabMap, other);
        EXPECT_EQ(MapTabs().size(), 4u) << other;
        EXPECT_EQ(MapTab(), other);
        EXPECT_EQ(editor.Get_EditGroup(), -1);
    }
    EXPECT_EQ(editor.project.groupHeader.count, 4u);  // the groups themselves stay
}

TEST_F(TabStripsTest, OpeningTwiceLeavesOneGroupEditTabWithTheLaterGroup) {
    NewProject(10, 8);
    AddGroup(2, 2);
    AddGroup(3, 3);
    ClickTab(kTabTile, 2);  // ends the edit: the map goes back to tab 0
    EXPECT_EQ(MapTabs().size(), 4u);
    editor.OnCommand(kCmdEditGroup);
    ClickTab(kTabTile, 2);
    editor.OnAccelerator(kCmdKeypadPlus);
    editor.Show_GroupTab();
    editor.Show_GroupTab();
    EXPECT_EQ(MapTabs().size(), 5u);
    EXPECT_EQ(editor.Get_EditGroup(), 1);
}

TEST_F(TabStripsTest, TheTilesTabKeepsTheGroupEditOtherLibrariesEndIt) {
    NewProject(10, 8);
    AddGroup(2, 2);
    ClickTab(kTabTile, 0);
    EXPECT_EQ(MapTab(), 4);
    EXPECT_EQ(editor.Get_EditGroup(), 0);
    ClickTab(kTabTile, 1);
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(MapTabs().size(), 4u);
    EXPECT_EQ(editor.Get_EditGroup(), -1);

    ClickTab(kTabTile, 2);
    editor.OnCommand(kCmdEditGroup);
    ClickTab(kTabTile, 2);
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(MapTabs().size(), 4u);
}

TEST_F(TabStripsTest, NotificationsFromOtherControlsOrOfOtherKindsAreIgnored) {
    NewProject(10, 8);
    AddGroup(2, 2);
    port.SetTabSelection(kTabMap, 1);
    editor.OnNotify(kTabMap, kTcnSelChange + 1);
    editor.OnNotify(kTabTile + 100, kTcnSelChange);
    EXPECT_EQ(MapTabs().size(), 5u);
    EXPECT_EQ(editor.Get_EditGroup(), 0);
    editor.OnNotify(kTabMap, kTcnSelChange);
    EXPECT_EQ(MapTabs().size(), 4u);
}

// Menu items 8212 to 8219 and the mode buttons after a tile-pane tab change.
TEST_F(TabStripsTest, EachTileTabEnablesItsOwnItemsAndButtons) {
    const struct {
        int tab;
        bool groups;
        std::vector<int> items;
        bool info, edit, del;
    } cases[] = {
        {0, false, {kCmdExportTilesBitmap}, true, true, true},
        {1, false, {kCmdAddSprite, kCmdDeleteSprite, kCmdExportSpriteBitmap}, true, true, true},
        {2, false, {kCmdAddGroup}, false, false, false},
        {2, true, {kCmdAddGroup, kCmdEditGroup, kCmdDeleteGroup, kCmdExportGroupBitmap}, false, true, false},
        {0, true, {kCmdExportTilesBitmap}, true, true, true},
    };
    NewProject(10, 8);
    for (const auto& c : cases) {
        if (c.groups && editor.project.groupHeader.count == 0) AddGroup(1, 1);
        ClickTab(kTabTile, c.tab);
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.groups ? " with groups" : ""));
        for (int id = kCmdExportTilesBitmap; id <= kCmdExportGroupBitmap; ++id) {
            const bool expected = std::find(c.items.begin(), c.items.end(), id) != c.items.end();
            EXPECT_EQ(port.MenuItemEnabled(id), expected) << id;
        }
        EXPECT_EQ(port.Control(kButtonInfo).enabled, c.info);
        EXPECT_EQ(port.Control(kButtonEdit).enabled, c.edit);
        EXPECT_EQ(port.Control(kButtonDelete).enabled, c.del);
    }
}

TEST_F(TabStripsTest, BeforeAProjectATabClickStillSetsItemsAndButtons) {
    ClickTab(kTabTile, 1);
    EXPECT_TRUE(port.MenuItemEnabled(kCmdAddSprite));
    EXPECT_FALSE(port.MenuItemEnabled(kCmdExportTilesBitmap));
    EXPECT_TRUE(port.Control(kButtonEdit).enabled);
    EXPECT_FALSE(port.MenuPopupEnabled(kMenuTools));
    EXPECT_EQ(editor.tilePane.GetEditMode(), 0);
}

TEST_F(TabStripsTest, OpeningAProjectSelectsTheFirstTabOfBothStrips) {
    NewProject(10, 8);
    AddGroup(2, 2);
    ClickTab(kTabTile, 0);
    ASSERT_EQ(MapTab(), 4);
    WriteFile(dir / "tiles.qnt", QntFile(4));
    port.answers.push_back(Answer::Yes);  // the new group is not saved
    ASSERT_TRUE(editor.newMap.CreateNew_Map(5, 5, dir / "tiles.qnt"));
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(MapTabs().size(), 4u);
    EXPECT_EQ(port.Control(kTabTile).selection, 0);
    EXPECT_EQ(editor.tilePane.curTile, 0);
    EXPECT_EQ(editor.tilePane.GetEditMode(), 1);
}

}  // namespace
}  // namespace qnm::test

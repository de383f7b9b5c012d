// The two tab strips: their items, the life of the "Group Edit" tab and what a tile-pane tab
// change does to the menu items and the mode buttons.

#include "shell_fixture.h"

namespace qnm::test {
namespace {

using TabStripsTest = ShellTest;

TEST_F(TabStripsTest, StripsStartWithTheirFixedTabsAndTheFirstSelected) {
    EXPECT_EQ(MapTabs(), (std::vector<std::string>{"Field A/Field B/Sprites", "Field B", "Field A", "Sprites", "Flags",
                                                   "Specials"}));
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(int(editor.state().paneTab), 0);
    EXPECT_EQ(editor.state().editedGroup, -1);
    for (EditMode mode : {EditMode::Info, EditMode::Edit, EditMode::Delete}) EXPECT_FALSE(editor.ModeEnabled(mode));
    EXPECT_EQ(Editor::PaneTabTitles(), (std::vector<std::string>{"Tiles", "Sprites", "Groups", "Values"}));
    // The tile-pane strip holds four tabs, "Tiles" first: each can be shown.
    for (PaneTab tab : {PaneTab::Sprites, PaneTab::Groups, PaneTab::Values, PaneTab::Tiles}) {
        editor.SelectPaneTab(tab);
        EXPECT_EQ(editor.state().paneTab, tab);
    }
}

TEST_F(TabStripsTest, AnyOtherMapTabEndsTheGroupEdit) {
    NewProject(10, 8);
    // The value tabs end it too: every tab but "Group Edit" is one of the fixed ones.
    for (int other : {0, 1, 2, 3, 4, 5}) {
        AddGroup(2, 2);
        ASSERT_EQ(MapTabs().size(), 7u);
        ASSERT_EQ(MapTab(), int(MapTab::GroupEdit));
        editor.SelectMapTab(other);
        EXPECT_EQ(MapTabs().size(), 6u) << other;
        EXPECT_EQ(MapTab(), other);
        EXPECT_EQ(editor.state().editedGroup, -1);
    }
    EXPECT_EQ(editor.project.groupHeader.count, 6u);  // the groups themselves stay
}

TEST_F(TabStripsTest, OpeningTwiceLeavesOneGroupEditTabWithTheLaterGroup) {
    NewProject(10, 8);
    AddGroup(2, 2);
    AddGroup(3, 3);
    editor.SelectPaneTab(PaneTab::Groups);  // ends the edit: the map goes back to tab 0
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs));
    editor.Command(kCmdEditGroup);
    editor.SelectPaneTab(PaneTab::Groups);
    editor.CommandByKey(kCmdKeypadPlus);
    // Edit Group twice: the second finds the pane on "Tiles" and opens nothing more.
    editor.Command(kCmdEditGroup);
    editor.Command(kCmdEditGroup);
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs) + 1);
    EXPECT_EQ(editor.state().editedGroup, 1);
}

TEST_F(TabStripsTest, TheTilesTabKeepsTheGroupEditOtherLibrariesEndIt) {
    NewProject(10, 8);
    AddGroup(2, 2);
    editor.SelectPaneTab(PaneTab::Tiles);
    EXPECT_EQ(MapTab(), int(MapTab::GroupEdit));
    EXPECT_EQ(editor.state().editedGroup, 0);
    editor.SelectPaneTab(PaneTab::Sprites);
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs));
    EXPECT_EQ(editor.state().editedGroup, -1);

    editor.SelectPaneTab(PaneTab::Groups);
    editor.Command(kCmdEditGroup);
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs));
}

TEST_F(TabStripsTest, NotificationsFromOtherControlsOrOfOtherKindsAreIgnored) {
    NewProject(10, 8);
    AddGroup(2, 2);
    // A click on the tab already shown, or on none of the strip's tabs, changes nothing.
    editor.SelectMapTab(int(MapTab::GroupEdit));
    editor.SelectMapTab(int(MapTab::GroupEdit) + 1);
    editor.SelectMapTab(-1);
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs) + 1);
    EXPECT_EQ(editor.state().editedGroup, 0);
    editor.SelectMapTab(1);
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs));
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
        editor.SelectPaneTab(PaneTab(c.tab));
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.groups ? " with groups" : ""));
        for (int id = kCmdExportTilesBitmap; id <= kCmdExportGroupBitmap; ++id) {
            const bool expected = std::find(c.items.begin(), c.items.end(), id) != c.items.end();
            EXPECT_EQ(editor.CommandEnabled(id), expected) << id;
        }
        EXPECT_EQ(editor.ModeEnabled(EditMode::Info), c.info);
        EXPECT_EQ(editor.ModeEnabled(EditMode::Edit), c.edit);
        EXPECT_EQ(editor.ModeEnabled(EditMode::Delete), c.del);
    }
}

TEST_F(TabStripsTest, BeforeAProjectATabClickStillSetsItemsAndButtons) {
    editor.SelectPaneTab(PaneTab::Sprites);
    EXPECT_TRUE(editor.CommandEnabled(kCmdAddSprite));
    EXPECT_FALSE(editor.CommandEnabled(kCmdExportTilesBitmap));
    EXPECT_TRUE(editor.ModeEnabled(EditMode::Edit));
    EXPECT_FALSE(editor.MenuEnabled(kMenuTools));
    EXPECT_EQ(int(editor.state().mode), 0);
}

TEST_F(TabStripsTest, OpeningAProjectSelectsTheFirstTabOfBothStrips) {
    NewProject(10, 8);
    AddGroup(2, 2);
    editor.SelectPaneTab(PaneTab::Tiles);
    ASSERT_EQ(MapTab(), int(MapTab::GroupEdit));
    WriteFile(dir / "tiles.qnt", QntFile(4));
    port.answers.push_back(Answer::Yes);  // the new group is not saved
    ASSERT_TRUE(editor.newMap.CreateMap(5, 5, dir / "tiles.qnt"));
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs));
    EXPECT_EQ(int(editor.state().paneTab), 0);
    EXPECT_EQ(editor.state().currentTile, 0);
    EXPECT_EQ(int(editor.state().mode), 1);
}

}  // namespace
}  // namespace qnm::test

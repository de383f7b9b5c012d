// The limits of the stores' 16-bit fields: a full object store and a group wider than a
// record can hold are refused instead of wrapping around.

#include "document/dialogs/new_group_dialog.h"
#include "pane_fixture.h"

namespace qnm::test {
namespace {

using LibraryLimitsTest = PaneTest;

TEST_F(LibraryLimitsTest, AFullObjectStoreTakesNoMoreObjects) {
    NewProject(4, 4);
    const Bytes one = Bmp4(8, 8);
    Bytes all;
    // 65535 is the largest count a 16-bit field can hold; one more would wrap to 0.
    for (int i = 0; i < 65535; ++i) all.insert(all.end(), one.begin(), one.end());
    ObjectHeader header = editor.project.objects.Header();
    header.count = 65535;
    // Header and block are put in together and must agree, one 8x8 object for each one counted.
    editor.project.ReplaceObjects(header, all);
    editor.SelectPaneTab(PaneTab::Sprites);
    port.Clear();
    EXPECT_FALSE(AddObject(one));
    // The message names the size the block would have reached, the old bytes plus the new object,
    // although it is the count that is full.
    EXPECT_EQ(port.messages,
              (std::vector<Message>{{"Can't allocate " + std::to_string(all.size() + one.size()), "Error", Icon::Error}}));
    EXPECT_EQ(editor.project.objects.Count(), 65535);
    EXPECT_EQ(editor.project.objects.Block().size(), all.size());
}

TEST_F(LibraryLimitsTest, AGroupSideAbove65535IsRefusedOnAWideMap) {
    // At 70000 cells the map has room for a group 65536 wide, so the map's own width cannot be the
    // reason for the refusal.
    NewProject(70000, 2);
    editor.SelectPaneTab(PaneTab::Groups);
    port.dialogScripts.push_back({DialogStep::Text(kNewGroupWidth, "65536"), DialogStep::Text(kNewGroupHeight, "1"),
                                  DialogStep::Click(kDialogOk)});
    editor.Command(kCmdAddGroup);
    EXPECT_EQ(port.messages, (std::vector<Message>{{"Group can't be bigger than 65535x65535", "Warning", Icon::Warning}}));
    EXPECT_EQ(editor.project.groupHeader.count, 0u);

    port.Clear();
    port.dialogScripts.push_back({DialogStep::Text(kNewGroupWidth, "65535"), DialogStep::Text(kNewGroupHeight, "1"),
                                  DialogStep::Click(kDialogOk)});
    editor.Command(kCmdAddGroup);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(editor.project.groupData, (std::vector<GroupRecord>{{65535, 1, 0}}));
    // The widest group that fits gets one entry for each of its 65535 * 1 cells.
    EXPECT_EQ(editor.project.groupSubData.size(), 65535u);
}

}  // namespace
}  // namespace qnm::test

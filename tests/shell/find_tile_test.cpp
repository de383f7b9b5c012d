// Finding a tile in a long tile set: a pick on the map, the keypad and the pop-up's arrows
// scroll the tile pane as little as it takes to show the tile and its frame; Tools > Go to
// Tile makes a number current on the shown tab and scrolls to it.

#include "shell/go_to_dialog.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

class FindTileTest : public ShellTest {
protected:
    // 2000 tiles: the 203 x 241 pane at zoom 1 shows 25 a row, 30 rows.
    void SetUp() override {
        NewProject(20, 10, 2000);
        ASSERT_EQ(editor.tilePane.Columns(), 25);
        ASSERT_EQ(editor.tilePane.Rows(), 30);
    }
    Point MapCell(int x, int y) const {
        return {RectOf(Part::MapView).left + x * 8 + 3, RectOf(Part::MapView).top + y * 8 + 3};
    }
    // Whether the pane shows tile index whole: in its rows from the first shown one.
    bool Shown(int index) const {
        const int first = editor.state().paneFirst;
        return index >= first && index < first + 25 * 30;
    }
    // The pane paints the current tile's frame: its top-left pixel is the frame's colour.
    bool FrameShown(int index) {
        editor.tilePane.Paint();
        const int d = index - editor.state().paneFirst;
        return editor.tilePane.surface.GetPixel((d % 25) * 8, (d / 25) * 8) != TileColourAt(index);
    }
    uint32_t TileColourAt(int t) const { return editor.project.tileHeader.Colour(editor.project.tileData[size_t(t) * 64]); }
    void GoTo(const std::string& number) {
        port.dialogScripts.push_back({DialogStep::Text(kGoToNumber, number), DialogStep::Click(kDialogOk)});
        editor.Command(kCmdGoToTile);
    }
};

// Picks far below and far above what the pane shows bring the tile in at the nearest edge;
// a pick of a tile already shown moves nothing.
TEST_F(FindTileTest, APickScrollsThePaneToShowTheTile) {
    editor.project.Cell(3, 2).fieldB = 1234;
    editor.project.Cell(4, 2).fieldB = 7;
    editor.project.Cell(5, 2).fieldB = 1240;
    editor.SelectMapTab(int(MapTab::FieldB));
    editor.SetMode(EditMode::Info);
    // An Info click.
    input.Click(MapCell(3, 2));
    EXPECT_EQ(editor.state().currentTile, 1234);
    EXPECT_TRUE(Shown(1234));
    // The least scroll: the tile's row is the last one shown.
    EXPECT_EQ(editor.state().paneFirst, (1234 / 25 - 29) * 25);
    EXPECT_TRUE(FrameShown(1234));
    const int first = editor.state().paneFirst;
    // Already shown: nothing moves.
    input.Click(MapCell(5, 2));
    EXPECT_EQ(editor.state().currentTile, 1240);
    EXPECT_EQ(editor.state().paneFirst, first);
    // A Ctrl+click in Edit mode, far above: the tile's row is the first one shown.
    editor.SetMode(EditMode::Edit);
    input.Click(MapCell(4, 2), true);
    EXPECT_EQ(editor.state().currentTile, 7);
    EXPECT_EQ(editor.state().paneFirst, 0);
    EXPECT_TRUE(FrameShown(7));
}

// The keypad wraps from the last tile to the first and back, the pane following; so do the
// pop-up's arrows, without wrapping.
TEST_F(FindTileTest, TheKeypadAndTheArrowsScrollThePaneAlong) {
    editor.Command(kCmdKeypadMinus);  // from tile 0 to the last
    EXPECT_EQ(editor.state().currentTile, 1999);
    EXPECT_TRUE(Shown(1999));
    EXPECT_EQ(editor.state().paneFirst, editor.tilePane.ScrollLimit());
    EXPECT_TRUE(FrameShown(1999));
    editor.Command(kCmdKeypadPlus);
    EXPECT_EQ(editor.state().currentTile, 0);
    EXPECT_EQ(editor.state().paneFirst, 0);
    // Down the first column's last shown tile, the arrow steps one past it: one row scrolls.
    editor.SelectItem(25 * 30 - 1);
    editor.StepItem(1);
    EXPECT_EQ(editor.state().currentTile, 25 * 30);
    EXPECT_EQ(editor.state().paneFirst, 25);
}

// Go to Tile takes a number on each tab, and scrolls the tiles to show it in the first row.
TEST_F(FindTileTest, GoToTileMakesTheNumberCurrentOnTheShownTab) {
    EXPECT_TRUE(editor.CommandEnabled(kCmdGoToTile));
    GoTo("1000");
    ASSERT_EQ(port.dialogs.size(), 1u);
    EXPECT_EQ(port.dialogs[0].caption, "Go to Tile");
    EXPECT_EQ(port.dialogs[0].result, kDialogOk);
    EXPECT_EQ(editor.state().currentTile, 1000);
    EXPECT_EQ(editor.state().paneFirst, 1000);
    EXPECT_EQ(editor.propTile.Label(), "Tile n°1000");
    // Near the end, the first row is as far as the range goes, the tile shown.
    GoTo("1990");
    EXPECT_EQ(editor.state().paneFirst, editor.tilePane.ScrollLimit());
    EXPECT_TRUE(Shown(1990));
    // Numbers outside the set keep the dialog open with the range; the current tile stays.
    for (const char* wrong : {"2000", "", "x"}) {
        port.Clear();
        GoTo(wrong);
        EXPECT_EQ(port.messages, (std::vector<Message>{{"Choose a number from 0 to 1999", "Warning", Icon::Information}}))
            << wrong;
        EXPECT_TRUE(port.dialogs.back().ranOut);
        EXPECT_EQ(editor.state().currentTile, 1990);
    }
    // The field starts at the current item.
    port.dialogScripts.push_back({DialogStep::Click(kDialogOk)});
    editor.Command(kCmdGoToTile);
    EXPECT_EQ(port.dialogs.back().result, kDialogOk);
    EXPECT_EQ(editor.state().currentTile, 1990);
    // On the other tabs it names their items.
    editor.SelectPaneTab(PaneTab::Sprites);
    port.Clear();
    GoTo("2");
    EXPECT_EQ(port.dialogs[0].caption, "Go to Sprite");
    EXPECT_EQ(editor.state().currentSprite, 2);
    EXPECT_EQ(editor.propTile.Label(), "Sprite n°2");
    // No group yet: nothing to go to; nor in Delete mode.
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_FALSE(editor.CommandEnabled(kCmdGoToTile));
    editor.SelectPaneTab(PaneTab::Tiles);
    editor.SetMode(EditMode::Delete);
    EXPECT_FALSE(editor.CommandEnabled(kCmdGoToTile));
    EXPECT_FALSE(editor.CommandByKey(kCmdGoToTile));
}

}  // namespace
}  // namespace qnm::test

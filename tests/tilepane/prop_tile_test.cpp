// The properties pop-up: its label, the enlarged view, the up-down control and the keypad keys.

#include <algorithm>

#include "mapview/value_painter.h"
#include "pane_fixture.h"
#include "settings/ini_file.h"
#include "tilepane/prop_tile.h"

namespace qnm::test {
namespace {

using PropTileTest = PaneTest;

TEST_F(PropTileTest, HiddenAtStartShownOnceAProjectOpens) {
    EXPECT_FALSE(editor.propTile.Shown());
    EXPECT_EQ(editor.layout[Part::Popup], (Rect{0, 0, 200, 250}));
    EXPECT_EQ(Label(), "Tile n°XX");
    NewProject(4, 4, 10);
    EXPECT_TRUE(editor.propTile.Shown());
    EXPECT_EQ(Label(), "Tile n°0");
    EXPECT_EQ(UpDown().rangeMin, 0);
    EXPECT_EQ(UpDown().rangeMax, 9);
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_TRUE(editor.propTile.Shown());
}

TEST_F(PropTileTest, KeypadKeysWrapAtBothEnds) {
    NewProject(4, 4, 10);
    const struct {
        int key;
        int expected;
    } steps[] = {{kCmdKeypadMinus, 9}, {kCmdKeypadPlus, 0}, {kCmdKeypadPlus, 1}, {kCmdKeypadMinus, 0},
                 {kCmdKeypadMinus, 9}, {kCmdKeypadMinus, 8}};
    for (const auto& s : steps) {
        EXPECT_TRUE(editor.CommandByKey(s.key));  // no menu item: never greyed
        EXPECT_EQ(editor.state().currentTile, s.expected);
        EXPECT_EQ(UpDown().position, s.expected);
        EXPECT_EQ(Label(), "Tile n°" + std::to_string(s.expected));
    }
}

TEST_F(PropTileTest, ArrowsStopAtTheEnds) {
    NewProject(4, 4, 3);
    editor.StepItem(-1);
    EXPECT_EQ(editor.state().currentTile, 0);
    for (int i = 0; i < 4; ++i) editor.StepItem(1);
    EXPECT_EQ(editor.state().currentTile, 2);
    EXPECT_EQ(UpDown().position, 2);
}

TEST_F(PropTileTest, DeleteModeKeepsTheCurrentItemButNotTheArrowsPosition) {
    NewProject(4, 4, 10);
    editor.SelectItem(4);
    editor.SetMode(EditMode::Delete);
    EXPECT_EQ(editor.state().currentTile, 0);
    editor.CommandByKey(kCmdKeypadPlus);
    EXPECT_EQ(editor.state().currentTile, 0);
    editor.StepItem(1);
    editor.StepItem(1);
    EXPECT_EQ(editor.state().currentTile, 0);
    EXPECT_EQ(UpDown().position, 2);
    editor.SetMode(EditMode::Info);
    editor.CommandByKey(kCmdKeypadPlus);  // the next step starts from the control's position
    EXPECT_EQ(editor.state().currentTile, 3);
}

TEST_F(PropTileTest, ARefusedIndexShowsOnTheControlAndTheLabelOnly) {
    NewProject(4, 4, 10);
    editor.SelectItem(6);
    editor.SelectItem(10);
    EXPECT_EQ(editor.state().currentTile, 6);
    EXPECT_EQ(UpDown().position, 10);
    EXPECT_EQ(Label(), "Tile n°10");
    editor.SelectItem(-1);  // a negative index empties the range
    EXPECT_EQ(editor.state().currentTile, 6);
    EXPECT_EQ(UpDown().rangeMax, 0);
    EXPECT_EQ(UpDown().position, 0);
}

TEST_F(PropTileTest, LabelsOfTheThreeTabs) {
    NewProject(4, 4, 10);
    editor.SelectPaneTab(PaneTab::Sprites);
    EXPECT_EQ(Label(), "Sprite n°0");
    EXPECT_EQ(UpDown().rangeMax, 2);
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_EQ(Label(), "No Group");
    EXPECT_EQ(UpDown().rangeMax, 0);
    port.dialogScripts.push_back({DialogStep::Click(kDialogOk)});
    editor.Command(kCmdAddGroup);
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_EQ(Label(), "Group n°0");
}

TEST_F(PropTileTest, WithoutObjectsTheSpritesTabShowsNothing) {
    NewProject(4, 4, 10);
    editor.project.ResetObjects();
    editor.SelectPaneTab(PaneTab::Sprites);
    EXPECT_EQ(editor.state().currentSprite, -1);
    EXPECT_EQ(Label(), "Sprite n°0");
    editor.propTile.Paint();
    const Surface& view = editor.propTile.surface;
    EXPECT_EQ(view.GetPixel(10, 10), kBackground);
    EXPECT_EQ(Paint().GetPixel(10, 10), kBackground);
}

TEST_F(PropTileTest, TheEnlargedTileIsTwentyFourTimesItsSizeAndFlippedAsTheNextPaint) {
    NewProject(4, 4, 10);
    editor.SelectItem(5);
    editor.propTile.Paint();
    const Surface& view = editor.propTile.surface;
    ASSERT_EQ(view.Width(), 190);
    for (int y : {0, 3, 7})
        for (int x : {0, 2, 7})
            EXPECT_EQ(view.GetPixel(24 * x + 1, 24 * y + 23), TileColour(5, x, y)) << x << "," << y;
    EXPECT_EQ(view.GetPixel(5, 195), kBackground);  // below the 192-pixel tile
    // Each flip toggle asks for the view again and shows the tile as a paint would put it down.
    const struct {
        int command;
        bool mirrorX, mirrorY;
    } steps[] = {{kCmdHorizontalFlip, true, false}, {kCmdVerticalFlip, true, true}, {kCmdHorizontalFlip, false, true}};
    for (const auto& step : steps) {
        port.invalidated.clear();
        editor.Command(step.command);
        EXPECT_NE(std::find(port.invalidated.begin(), port.invalidated.end(), kPopupShown), port.invalidated.end());
        editor.propTile.Paint();
        for (int y : {0, 3, 7})
            for (int x : {0, 2, 7})
                EXPECT_EQ(view.GetPixel(24 * x + 1, 24 * y + 23),
                          TileColour(5, step.mirrorX ? 7 - x : x, step.mirrorY ? 7 - y : y))
                    << step.command << ": " << x << "," << y;
    }
}

TEST_F(PropTileTest, TheEnlargedObjectFitsTheView) {
    NewProject(4, 4, 10);
    editor.SelectPaneTab(PaneTab::Sprites);
    ASSERT_TRUE(AddObject(Bmp4(16, 8)));
    editor.propTile.Paint();
    // 190 x 206 pixels: 190 / 16 = 11, 206 / 8 = 25, so 11 times.
    const Surface& view = editor.propTile.surface;
    EXPECT_EQ(view.GetPixel(11 * 15 + 10, 11 * 7), Bmp4Colour(6));
    EXPECT_EQ(view.GetPixel(176, 3), kBackground);
}

// On "Values" the enlarged view shows the value to paint as the map shows it: a square of the
// enlarged tile's size in its colour (the settings' for a named value), its low byte in hex
// digits in the middle; nothing for 0, and a new value is shown at once.
TEST_F(PropTileTest, OnValuesTheViewShowsTheValueInItsColourWithItsDigits) {
    NewProject(4, 4, 10);
    editor.settings.configuration.values = ValueNames(IniFile("[Values]\n0x1A=Door,#ffff00\n"));
    editor.SelectPaneTab(PaneTab::Values);
    editor.propTile.Paint();
    const Surface& view = editor.propTile.surface;
    EXPECT_EQ(view.GetPixel(10, 10), kBackground);  // value 0: clear
    const struct {
        uint32_t value;
        uint32_t colour;
    } cases[] = {{0x1A, 0xFFFFFF00u}, {0x31A, DerivedValueColour(0x31A)}, {7, DerivedValueColour(7)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        port.invalidated.clear();
        editor.SetValue(c.value);
        EXPECT_NE(std::find(port.invalidated.begin(), port.invalidated.end(), kPopupShown), port.invalidated.end());
        editor.propTile.Paint();
        // The digits' block, 7 x 5 font pixels of 12 x 12, centred in the 192-pixel square.
        Surface want;
        want.Reset(192, 192, c.colour);
        DrawValueDigits(want, {0, 0, 192, 192}, {0, 0, 192, 192}, uint8_t(c.value), 12, DigitColour(c.colour));
        for (int y = 0; y < 192; y += 3)
            for (int x = 0; x < 190; x += 3) ASSERT_EQ(view.GetPixel(x, y), want.GetPixel(x, y)) << x << ", " << y;
        EXPECT_EQ(view.GetPixel(5, 195), kBackground);  // below the square
        // The corner is the colour, the middle of the first digit's top row the digits' ink.
        EXPECT_EQ(view.GetPixel(2, 2), c.colour);
        EXPECT_EQ(view.GetPixel(54 + 18, 66 + 6), DigitColour(c.colour));
    }
}

}  // namespace
}  // namespace qnm::test

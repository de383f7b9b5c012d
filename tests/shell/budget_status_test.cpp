// The status bar's budget parts: "VRAM n/1535" and "Colours n0/n1/n2/n3 of 15" follow what is
// painted, erased, undone and opened, and warn past the VRAM slots and while a used tile mixes
// palette lines; Map Info shows the same figures.

#include "shell_fixture.h"

namespace qnm::test {
namespace {

class BudgetStatusTest : public ShellTest {
protected:
    // A 60 x 30 map over 1,700 tiles none of which shares a VRAM tile with another, tiles 1 to
    // 1535 each on one cell of Field B (row by row), the rest of the map empty; tile 1650 has a
    // pixel in line 2 besides its line 0.
    void MakeFullMap() {
        Bytes pixels = DistinctTilePixels(1700);
        pixels[1650 * 64 + 20] = 0x23;
        WriteFile(dir / "tiles.qnt", QntFile(1700, 8, 8, &pixels));
        ASSERT_TRUE(editor.newMap.CreateMap(60, 30, dir / "tiles.qnt"));
        for (uint32_t i = 0; i < 1535; ++i) project().Cell(i % 60, i / 60).fieldB = uint16_t(i + 1);
        project().PublishOpened();
        editor.mapView.UpdateShown();
        editor.SelectMapTab(1);
        editor.SetMode(EditMode::Edit);
    }
    void Paint(int tile, int x, int y) {
        editor.SelectItem(tile);
        editor.BeginGesture();
        editor.PaintAt({x, y});
        editor.EndGesture();
    }
    const std::string& Vram() const { return editor.statusBar.Text(kStatusVram); }
    const std::string& Colours() const { return editor.statusBar.Text(kStatusColours); }
};

TEST_F(BudgetStatusTest, ThePartsFollowPaintingAndWarnPastTheSlots) {
    MakeFullMap();
    EXPECT_EQ(Vram(), "VRAM 1535/1535");
    EXPECT_FALSE(editor.statusBar.Warns(kStatusVram));
    EXPECT_EQ(Colours(), "Colours 2/0/0/0 of 15");
    // A tile already used costs nothing more; a new one takes a slot past the last.
    Paint(7, 10, 28);
    EXPECT_EQ(Vram(), "VRAM 1535/1535");
    Paint(1600, 11, 28);
    EXPECT_EQ(Vram(), "VRAM 1536/1535");
    EXPECT_TRUE(editor.statusBar.Warns(kStatusVram));
    // Painted over, the only cell of tile 5 gives its slot back.
    Paint(1601, 4, 0);
    EXPECT_EQ(Vram(), "VRAM 1536/1535");
    editor.Command(kCmdUndo);
    editor.Command(kCmdUndo);
    EXPECT_EQ(Vram(), "VRAM 1535/1535");
    EXPECT_FALSE(editor.statusBar.Warns(kStatusVram));
    editor.Command(kCmdRedo);
    EXPECT_EQ(Vram(), "VRAM 1536/1535");
    // A tile mixing lines 0 and 2: its colours count, and the part warns as the export refuses.
    EXPECT_FALSE(editor.statusBar.Warns(kStatusColours));
    Paint(1650, 12, 29);
    EXPECT_EQ(Colours(), "Colours 2/0/1/0 of 15");
    EXPECT_TRUE(editor.statusBar.Warns(kStatusColours));
    editor.Command(kCmdUndo);
    EXPECT_EQ(Colours(), "Colours 2/0/0/0 of 15");
    EXPECT_FALSE(editor.statusBar.Warns(kStatusColours));
}

TEST_F(BudgetStatusTest, MapInfoShowsTheFiguresOfTheStatusBar) {
    MakeFullMap();
    Paint(1600, 11, 28);
    Paint(1650, 12, 29);
    editor.Command(kCmdMapInfo);
    ASSERT_EQ(port.dialogs.size(), 1u);
    std::map<int, std::string> texts;
    for (const auto& [id, c] : port.dialogs[0].controls) texts[id] = c.text;
    EXPECT_EQ(Vram(), "VRAM 1537/1535");
    EXPECT_EQ(texts[kInfoFirstBudget], "VRAM tiles: 1537 of 1535");
    EXPECT_EQ(Colours(), "Colours 2/0/1/0 of 15");
    EXPECT_EQ(texts[kInfoFirstBudget + 1], "Colours per palette line: 2, 0, 1, 0 (of 15)");
    EXPECT_EQ(texts[kInfoLastBudget].rfind("Game data refused: Tile 1650 mixes palette lines 0 and 2", 0), 0u);
}

// A click on either budget part lists what is over, each tile with its first cell; choosing an
// entry selects its tile on the "Tiles" tab and scrolls the map to that cell.
TEST_F(BudgetStatusTest, AClickOnTheBudgetListsWhatIsOverAndAnEntrySelectsItsTile) {
    MakeFullMap();
    Paint(1600, 11, 28);
    Paint(1650, 12, 29);
    Paint(1650, 50, 29);  // a later cell: the first stays (12, 29)
    editor.Zoom(4);
    editor.ScrollMapTo(0, 0);
    editor.SelectPaneTab(PaneTab::Sprites);
    port.listAnswers.push_back(std::nullopt);
    editor.ClickStatusPart(kStatusVram);
    ASSERT_EQ(port.lists.size(), 1u);
    EXPECT_EQ(port.lists[0].first, "Console budget");
    EXPECT_EQ(port.lists[0].second,
              (std::vector<std::string>{"Tile 1600: VRAM tile 1536 of 1535, first at 11, 28",
                                        "Tile 1650: VRAM tile 1537 of 1535, first at 12, 29",
                                        "Tile 1650 mixes palette lines 0 and 2, first at 12, 29",
                                        "Tile 1600: the test ROM can't load it (1536 and above), first at 11, 28",
                                        "Tile 1650: the test ROM can't load it (1536 and above), first at 12, 29"}));
    // Closed, nothing changes.
    EXPECT_EQ(editor.state().paneTab, PaneTab::Sprites);
    EXPECT_EQ(editor.state().scroll, (Point{0, 0}));
    port.listAnswers.push_back(2);
    editor.ClickStatusPart(kStatusColours);
    EXPECT_EQ(editor.state().paneTab, PaneTab::Tiles);
    EXPECT_EQ(editor.state().currentTile, 1650);
    // The cell (12, 29) is in view now.
    const Point s = editor.state().scroll;
    const Rect v = RectOf(Part::MapView);
    const int side = editor.mapView.ScreenCellWidth();
    EXPECT_NE(s, (Point{0, 0}));
    EXPECT_TRUE(12 >= s.x && 12 < s.x + v.Width() / side) << s;
    EXPECT_TRUE(29 >= s.y && 29 < s.y + v.Height() / side) << s;
    // Other parts open nothing.
    editor.ClickStatusPart(kStatusZoom);
    EXPECT_EQ(port.lists.size(), 2u);
}

TEST_F(BudgetStatusTest, WithoutAProjectThePartsSayNothing) {
    EXPECT_EQ(Vram(), "");
    EXPECT_EQ(Colours(), "");
    EXPECT_FALSE(editor.statusBar.Warns(kStatusVram));
}

}  // namespace
}  // namespace qnm::test

// Options > Console View: on the combined, Field B and Field A tabs the window's pixels are
// quenmark-cli's `render --console` of the same tab and zoom, cropped at the scroll offset,
// after scrolls, edits and undo; cells whose tile the test ROM can't load are hatched in the
// grid colour instead; the grid and the marks draw over the console picture; the other tabs
// and the settings.

#include <random>

#include "cli_runner.h"
#include "mapview/console_painter.h"
#include "shell_fixture.h"
#include "view_pixels.h"

namespace qnm::test {
namespace {

constexpr const char* kTabNames[] = {"combined", "fieldB", "fieldA"};

class ConsoleViewTest : public ShellTest {
protected:
    // A 70 x 50 map over 1700 tiles, fitting the cartridge: tiles 1 to 40 in all four palette
    // lines (tile t in line t % 4) with colour 0 here and there, both layers with flips and
    // priorities, and three cells whose Field B tile (1600, 1536, 1699) the ROM can't load.
    void MakeConsoleMap() {
        NewProject(70, 50, 1700);
        std::mt19937 random(23);
        TileSetHeader& h = project().tileHeader;
        for (size_t i = 0; i < h.palette.size(); ++i) h.palette[i] = uint8_t(random());
        for (unsigned t = 1; t < 1700; ++t)
            for (unsigned i = 0; i < 64; ++i) {
                const unsigned colour = (i * 7 + t * 3) % 5 == 0 ? 0 : (i + t) % 16;
                project().tileData[size_t(t) * 64 + i] = uint8_t((t % 4) * 16 + colour);
            }
        for (MapCell& c : project().mapData)
            c = MapCell{uint16_t(random() % 41), uint16_t(random() % 3 == 0 ? 0 : random() % 41), 0,
                        uint16_t(random() & 0x0707), 0, 0};
        for (const auto& u : kUnloadable) project().Cell(u.column, u.row).fieldB = u.tile;
        project().PublishOpened();
        editor.mapView.UpdateShown();  // the window shows it
        if (!editor.CommandChecked(kCmdConsoleView)) editor.CommandByKey(kCmdConsoleView);
    }
    struct Unloadable {
        uint32_t column, row;
        uint16_t tile;
    };
    static constexpr Unloadable kUnloadable[] = {{1, 1, 1600}, {64, 3, 1536}, {0, 40, 1699}};

    // The project saved and rendered by quenmark-cli as the console shows it on the tab at the
    // zoom, read back from its BMP.
    Surface ConsoleRender(int zoom, int tab) {
        port.fileAnswers.push_back(dir / "c.qnm");
        editor.Command(kCmdSaveAs);
        const CliResult r = RunCli({"render", dir / "c", "--console", "--tab", kTabNames[tab], "--zoom",
                                    std::to_string(zoom), "--out", dir / "c.bmp"},
                                   dir / "config");
        EXPECT_EQ(r.status, 0) << r.err;
        return BmpFilePixels(ReadFile(dir / "c.bmp"));
    }

    // Whether the cell under picture pixel (x, y) at the zoom has a shown tile the ROM can't load.
    bool CantLoad(int x, int y, int zoom) const {
        const int cell = 8 * zoom;
        if (x / cell >= 70 || y / cell >= 50) return false;
        const MapCell& c = editor.project.Cell(uint32_t(x / cell), uint32_t(y / cell));
        const qnm::MapTab tab = editor.state().mapTab;
        return (tab != qnm::MapTab::FieldA && c.fieldB >= kConsoleTileSlots) ||
               (tab != qnm::MapTab::FieldB && c.fieldA >= kConsoleTileSlots);
    }

    // The view shows the render from the scroll offset (the scroll-bar colour beyond the map),
    // except on cells with a tile the ROM can't load: those show only the render's backdrop
    // and the hatch in the grid colour, at least one pixel of each.
    ::testing::AssertionResult ShowsCrop(const Surface& render) {
        const int zoom = editor.state().zoom;
        const Surface shown = ViewPixels(editor.mapView);
        const int ox = editor.state().scroll.x * 8 * zoom, oy = editor.state().scroll.y * 8 * zoom;
        const uint32_t hatch = FromBgr(editor.settings.configuration.color);
        const uint32_t backdrop = ConsoleTiles(editor.project).Colour(0);
        int hatched = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x) {
                const int px = ox + x, py = oy + y;
                const uint32_t got = shown.GetPixel(x, y);
                if (px < render.Width() && py < render.Height() && CantLoad(px, py, zoom)) {
                    if (got == hatch) ++hatched;
                    else if (got != backdrop)
                        return ::testing::AssertionFailure() << "hatched cell pixel " << x << ", " << y;
                    continue;
                }
                const uint32_t want = px < render.Width() && py < render.Height() ? render.GetPixel(px, py) : kScrollBarColour;
                if (got != want)
                    return ::testing::AssertionFailure() << "view pixel " << x << ", " << y << " is " << std::hex << got
                                                         << ", the render's " << want << " at zoom " << std::dec << zoom
                                                         << " scrolled to " << editor.state().scroll;
            }
        return ::testing::AssertionSuccess() << hatched << " hatch pixels";
    }

    // The view at every zoom and at scroll positions from the corner to the far ends.
    void ExpectEveryZoomShowsTheRender(int tab) {
        editor.SelectMapTab(tab);
        for (int zoom = 1; zoom <= 4; ++zoom) {
            const Surface render = ConsoleRender(zoom, tab);
            ASSERT_EQ(render.Width(), 70 * 8 * zoom);
            editor.Zoom(zoom);
            const Point limit = editor.mapView.ScrollLimit();
            for (const Point at : {Point{0, 0}, Point{23, 17}, Point{limit.x, limit.y}, Point{limit.x, 0}}) {
                editor.ScrollMapTo(at.x, at.y);
                ASSERT_TRUE(ShowsCrop(render)) << kTabNames[tab] << " zoom " << zoom << " at " << at;
            }
        }
    }
    void ExpectShowsTheRender() {
        const int tab = editor.MapTabIndex();
        ASSERT_TRUE(ShowsCrop(ConsoleRender(editor.state().zoom, tab))) << kTabNames[tab];
    }
};

TEST_F(ConsoleViewTest, EveryTabAndZoomShowsTheConsoleRenderCropped) {
    MakeConsoleMap();
    for (int tab = 0; tab < 3; ++tab) ExpectEveryZoomShowsTheRender(tab);
}

TEST_F(ConsoleViewTest, ScrollsEditsAndUndoRedrawAsTheRender) {
    MakeConsoleMap();
    editor.SelectMapTab(1);
    editor.Zoom(2);
    const Rect v = RectOf(Part::MapView);
    const Point over{v.left + 40, v.top + 40};
    for (int i = 0; i < 9; ++i) input.Wheel(over, -120, false, false, i % 3 == 0);
    for (int i = 0; i < 4; ++i) input.Wheel(over, 120);
    ExpectShowsTheRender();
    // Painted on each plane in the scrolled view, a tile of priority on Field A, and the
    // tile 1600 the ROM can't load on Field B.
    Drag(PaneTab::Tiles, 1, 7, {2, 3}, {17, 9});
    ExpectShowsTheRender();
    editor.Command(kCmdPriority);
    Drag(PaneTab::Tiles, 2, 14, {6, 12}, {6, 1});
    ExpectShowsTheRender();
    Drag(PaneTab::Tiles, 1, 1600, {3, 5}, {5, 5});
    ExpectShowsTheRender();
    editor.SelectMapTab(0);
    ExpectShowsTheRender();
    editor.Command(kCmdUndo);
    ExpectShowsTheRender();
    editor.Command(kCmdUndo);
    ExpectShowsTheRender();
    editor.Command(kCmdRedo);
    ExpectShowsTheRender();
    editor.Zoom(1);
    ExpectShowsTheRender();
}

TEST_F(ConsoleViewTest, ACellWithTile1600ShowsTheBackdropHatchedInTheGridColour) {
    MakeConsoleMap();
    editor.SelectMapTab(1);
    const Surface shown = ViewPixels(editor.mapView);
    const uint32_t hatch = FromBgr(editor.settings.configuration.color);
    const uint32_t backdrop = ConsoleTiles(editor.project).Colour(0);
    // Cell (1, 1) holds tile 1600 on Field B: backdrop with lines in the grid colour.
    ASSERT_EQ(editor.project.Cell(1, 1).fieldB, 1600);
    int hatchPixels = 0, backdropPixels = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) {
            const uint32_t p = shown.GetPixel(x, y);
            EXPECT_TRUE(p == hatch || p == backdrop) << x << ", " << y;
            hatchPixels += p == hatch;
            backdropPixels += p == backdrop;
        }
    EXPECT_GE(hatchPixels, 8);
    EXPECT_GE(backdropPixels, 32);
    // Field A's tab does not show Field B's tile: no hatch there.
    editor.SelectMapTab(2);
    const Surface fieldA = ViewPixels(editor.mapView);
    int hatchOnA = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) hatchOnA += fieldA.GetPixel(x, y) == hatch;
    EXPECT_LT(hatchOnA, hatchPixels);
}

TEST_F(ConsoleViewTest, TheGridAndThePriorityMarksDrawOverTheConsolePicture) {
    MakeConsoleMap();
    editor.SelectMapTab(0);
    const Surface render = ConsoleRender(1, 0);
    editor.Command(kCmdShowGrid);
    editor.Command(kCmdShowPriority);
    const uint32_t mark = FromBgr(editor.settings.configuration.color);
    const Surface shown = ViewPixels(editor.mapView);
    int marks = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            if (CantLoad(x, y, 1)) continue;
            const bool line = x % 8 == 0 || y % 8 == 0;
            if (line && x > 0 && y > 0) {
                EXPECT_EQ(shown.GetPixel(x, y), mark) << x << ", " << y;
            } else if (shown.GetPixel(x, y) != render.GetPixel(x, y)) {
                // Only a priority triangle may differ, in the mark colour.
                EXPECT_EQ(shown.GetPixel(x, y), mark) << x << ", " << y;
                ++marks;
            }
        }
    EXPECT_GT(marks, 0);
}

TEST_F(ConsoleViewTest, TheItemIsKeptInTheSettingsAndLeavesTheOtherTabsAlone) {
    MakeConsoleMap();
    EXPECT_TRUE(editor.CommandChecked(kCmdConsoleView));
    EXPECT_TRUE(editor.settings.consoleView);
    // Sprites and Group Edit show what they show without it.
    editor.SelectMapTab(3);
    const Surface with = ViewPixels(editor.mapView);
    editor.Command(kCmdConsoleView);
    EXPECT_FALSE(editor.CommandChecked(kCmdConsoleView));
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    const Surface without = ViewPixels(editor.mapView);
    EXPECT_TRUE(with == without);
    // Off, the combined tab is the editor's own picture again (colour 0 drawn as it is).
    editor.SelectMapTab(0);
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    EXPECT_FALSE(ShowsCrop(ConsoleRender(1, 0)));
}

TEST(ConsoleViewSettings, AnEditorStartsWithTheConsoleViewItsSettingsKept) {
    TempDir dir;
    const std::string ini = "[Window]\nConsoleView=1\n";
    WriteFile(dir / "qnm.ini", Bytes(ini.begin(), ini.end()));
    FakePort port;
    DiskFiles disk;
    {
        Editor editor(port, disk, dir / "qnm.ini");
        editor.Start();
        EXPECT_TRUE(editor.CommandChecked(kCmdConsoleView));
        EXPECT_TRUE(editor.state().consoleView);
        editor.Command(kCmdConsoleView);
        editor.Shutdown();
    }
    Editor again(port, disk, dir / "qnm.ini");
    again.Start();
    EXPECT_FALSE(again.CommandChecked(kCmdConsoleView));
    EXPECT_FALSE(again.state().consoleView);
}

}  // namespace
}  // namespace qnm::test

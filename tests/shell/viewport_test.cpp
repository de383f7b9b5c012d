// The map view on a map far larger than what it holds: after scrolls, edits, undo and zoom
// changes the window's pixels are the whole-map render that quenmark-cli writes (cropped at the
// scroll offset; at zooms 3 and 4 the zoom-2 render enlarged), while the view holds no more
// than its limit of blocks, a small part of the picture.

#include <random>

#include "cli_runner.h"
#include "shell_fixture.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

int Stripes(int x, int y) { return (x / 3 + y) % 16; }
int Diagonal(int x, int y) { return (x + 2 * y) % 16; }

class ViewportTest : public ShellTest {
protected:
    // A 160 x 120 map over 40 tiles (1280 x 960 pixels at zoom 1), both layers with flips and
    // priorities, objects larger than a cell on one cell in nine.
    void MakeBigMap() {
        NewProject(160, 120, 40);
        MakeObjects(project(), {Bmp4(8, 8, Stripes), Bmp4(16, 16, Diagonal), Bmp4(24, 8, Stripes), Bmp4(16, 32, Diagonal)});
        std::mt19937 random(25);
        for (MapCell& c : project().mapData)
            c = MapCell{uint16_t(random() % 40), uint16_t(random() % 3 == 0 ? random() % 40 : 0),
                        uint16_t(random() % 9 == 0 ? 1 + random() % 3 : 0), uint16_t(random() % 0x10000), 0, 0};
        project().PublishOpened();
        editor.mapView.UpdateShown();  // the window shows it
    }
    // The project saved and rendered by quenmark-cli at zoom 1 or 2 with the tab and grid the
    // view shows now, read back from its BMP.
    Surface Render(int zoom, const std::string& tab = "combined") {
        port.fileAnswers.push_back(dir / "v.qnm");
        editor.Command(kCmdSaveAs);
        std::vector<std::string> args{"render", dir / "v", "--zoom", std::to_string(zoom), "--tab", tab,
                                      "--out", dir / "v.bmp"};
        if (editor.state().grid) args.push_back("--grid");
        const CliResult r = RunCli(args, dir / "config");
        EXPECT_EQ(r.status, 0) << r.err;
        return BmpFilePixels(ReadFile(dir / "v.bmp"));
    }
    // The view as it is now shows the render of its zoom and tab (nothing drawn afresh first).
    void ExpectShowsTheRender(const std::string& tab) {
        const int zoom = editor.state().zoom;
        ASSERT_TRUE(ShowsPicture(editor.mapView, editor.state(), Render(zoom == 1 ? 1 : 2, tab)))
            << "zoom " << zoom << " at " << editor.state().scroll;
    }
    // That, then the view at every zoom and at scroll positions from the top-left corner to
    // the far ends of the range; the view holds at most its limit of blocks of at most 128
    // pixels a side, less than a quarter of the zoom-2 picture.
    void ExpectEveryZoomShowsTheRender(const std::string& tab) {
        ExpectShowsTheRender(tab);
        const Surface one = Render(1, tab), two = Render(2, tab);
        ASSERT_FALSE(one.Empty());
        for (int zoom = 1; zoom <= 4; ++zoom) {
            editor.Zoom(zoom);
            const Point limit = editor.mapView.ScrollLimit();
            for (const Point at : {Point{0, 0}, Point{37, 51}, Point{limit.x, limit.y}, Point{limit.x, 0}, Point{5, limit.y}}) {
                editor.ScrollMapTo(at.x, at.y);
                ASSERT_TRUE(ShowsPicture(editor.mapView, editor.state(), zoom == 1 ? one : two))
                    << "zoom " << zoom << " at " << at;
                ASSERT_LE(editor.mapView.Blocks().size(), editor.mapView.BlockLimit());
                ASSERT_LE(editor.mapView.PixelBytes(), editor.mapView.BlockLimit() * 128 * 128 * 4);
                ASSERT_LT(editor.mapView.PixelBytes(), size_t(two.Width()) * size_t(two.Height()));
            }
        }
    }
};

TEST_F(ViewportTest, TheViewIsTheRenderAfterScrollsEditsUndoAndZoomChanges) {
    MakeBigMap();
    // render draws each tab's own layer alone: so does the window with Show Other Layers off.
    editor.Command(kCmdShowOtherLayers);
    ASSERT_FALSE(editor.state().showOtherLayers);
    ExpectEveryZoomShowsTheRender("combined");
    // Scrolled by the wheel three cells a notch, down and across, then back, at zoom 2.
    editor.SelectMapTab(1);
    editor.Zoom(2);
    const Rect v = RectOf(Part::MapView);
    const Point over{v.left + 40, v.top + 40};
    for (int i = 0; i < 12; ++i) input.Wheel(over, -120, false, false, i % 3 == 0);
    for (int i = 0; i < 5; ++i) input.Wheel(over, 120);
    ExpectShowsTheRender("fieldB");
    // Drags across the borders of the blocks (16 cells at zoom 1, 8 at zoom 2) in the
    // scrolled view, each seen as it is left: on Field B, on Field A, objects on Sprites.
    Drag(PaneTab::Tiles, 1, 7, {2, 3}, {20, 9});
    ExpectShowsTheRender("fieldB");
    Drag(PaneTab::Tiles, 2, 11, {6, 15}, {6, 1});
    ExpectShowsTheRender("fieldA");
    Drag(PaneTab::Sprites, 3, 1, {7, 7}, {9, 9});
    ExpectShowsTheRender("sprites");
    editor.SelectMapTab(1);
    editor.Zoom(1);
    Drag(PaneTab::Tiles, 1, 3, {14, 14}, {33, 18});
    ExpectShowsTheRender("fieldB");
    // Undone and redone where the view shows them, and with the grid.
    editor.Command(kCmdUndo);
    ExpectShowsTheRender("fieldB");
    editor.Command(kCmdUndo);
    editor.Command(kCmdUndo);
    ExpectShowsTheRender("fieldB");
    editor.Command(kCmdRedo);
    ExpectShowsTheRender("fieldB");
    editor.Command(kCmdShowGrid);
    ExpectEveryZoomShowsTheRender("fieldB");
    editor.SelectMapTab(0);
    ExpectEveryZoomShowsTheRender("combined");
}

TEST_F(ViewportTest, AGroupLargerThanTheViewCostsOnlyWhatIsShown) {
    NewProject(201, 151, 40);  // a group is smaller than the map
    AddGroup(200, 150);
    ASSERT_EQ(editor.state().mapTab, MapTab::GroupEdit);
    std::mt19937 random(19);
    for (GroupCell& g : project().groupSubData) g = {uint16_t(random() % 40), uint16_t(random() % 8), 0};
    project().PublishOpened();
    editor.SelectPaneTab(PaneTab::Groups);
    editor.Command(kCmdEditGroup);
    ASSERT_EQ(editor.state().mapTab, MapTab::GroupEdit);
    editor.ScrollMapTo(40, 30);
    Drag(PaneTab::Tiles, int(MapTab::GroupEdit), 9, {1, 1}, {30, 12});
    ExpectEveryZoomShowsTheRender("group:0");
}

}  // namespace
}  // namespace qnm::test

// Options > Overview: the panel docked at the right, its image of the whole extent (each pixel
// the average of its cells' top tiles), the view's rectangle on it, the clicks and drags that
// move the view, and the edits that recompute only their pixels.

#include <random>

#include "settings/settings.h"
#include "shell_fixture.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

// The average colour of tile t's pixels, worked out from the tile set itself.
uint32_t TileAverage(const Project& p, unsigned t) {
    const TileSetHeader& h = p.tileHeader;
    const size_t n = size_t(h.width) * h.height;
    uint64_t r = 0, g = 0, b = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = h.Colour(p.tileData[t * n + i]);
        r += (c >> 16) & 0xFF;
        g += (c >> 8) & 0xFF;
        b += c & 0xFF;
    }
    return Rgb(uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((b + n / 2) / n));
}

// The average of colours, each channel rounded.
uint32_t Average(const std::vector<uint32_t>& colours) {
    uint64_t r = 0, g = 0, b = 0;
    for (uint32_t c : colours) {
        r += (c >> 16) & 0xFF;
        g += (c >> 8) & 0xFF;
        b += c & 0xFF;
    }
    const uint64_t n = colours.size();
    return Rgb(uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((b + n / 2) / n));
}

class OverviewTest : public ShellTest {
protected:
    // A w x h map over 40 tiles, Field B everywhere, Field A on one cell in three.
    void MakeMap(unsigned w, unsigned h) {
        NewProject(w, h, 40);
        std::mt19937 random(w * h);
        for (MapCell& c : project().mapData)
            c = MapCell{uint16_t(1 + random() % 39), uint16_t(random() % 3 == 0 ? 1 + random() % 39 : 0), 0, 0, 0, 0};
        project().PublishOpened();
    }
    void ShowOverview() {
        if (!editor.CommandChecked(kCmdOverview)) editor.CommandByKey(kCmdOverview);
        editor.overview.Paint();  // the window shows it
    }
    // The top tile of a cell on the combined tab, as the painters put it there.
    uint32_t TopColour(uint32_t x, uint32_t y) const {
        const MapCell& c = editor.project.Cell(x, y);
        if (c.fieldA) return TileAverage(editor.project, c.fieldA);
        return c.fieldB ? TileAverage(editor.project, c.fieldB) : editor.project.tileHeader.Colour(0);
    }
    // The panel's pixel showing image pixel (i, j).
    uint32_t ImagePixel(int i, int j) const {
        const Rect image = editor.overview.ImageRect();
        return editor.overview.surface.GetPixel(image.left + i, image.top + j);
    }
    // Whether image pixel (i, j) lies under the view's rectangle's lines.
    bool UnderTheLines(int i, int j) const {
        const Rect image = editor.overview.ImageRect(), v = editor.overview.ViewRect();
        const int x = image.left + i, y = image.top + j;
        const Rect inner{v.left + 2, v.top + 2, v.right - 2, v.bottom - 2};
        return v.Contains(x, y) && !inner.Contains(x, y);
    }
    // A client point on image pixel (i, j).
    Point OnImage(int i, int j) const {
        const Rect image = editor.overview.ImageRect();
        const Rect& panel = editor.overview.Bounds();
        return {panel.left + image.left + i, panel.top + image.top + j};
    }
    // The panel as a fresh overview draws it for the same state.
    Surface Fresh() const {
        Overview fresh(editor.project, editor.state(), editor.tileImages, editor.mapView, editor.settings.configuration);
        fresh.Place(editor.overview.Bounds());
        fresh.Paint();
        return fresh.surface;
    }
};

TEST_F(OverviewTest, HiddenAtFirstTheKeyDocksItAtTheRightAndTheMapsPartsMakeRoom) {
    MakeMap(40, 30);
    const Point client = editor.layout.Client();
    const Rect view = RectOf(Part::MapView), bar = RectOf(Part::MapScrollV), tabs = RectOf(Part::MapTabs);
    EXPECT_FALSE(editor.CommandChecked(kCmdOverview));
    EXPECT_TRUE(RectOf(Part::Overview).Empty());
    EXPECT_FALSE(editor.overview.Contains({client.x - 5, 100}));
    ASSERT_TRUE(editor.CommandByKey(kCmdOverview));  // key O
    EXPECT_TRUE(editor.CommandChecked(kCmdOverview));
    EXPECT_TRUE(editor.settings.overview);
    EXPECT_EQ(RectOf(Part::Overview), (Rect{client.x - 200, 0, client.x, client.y}));
    EXPECT_EQ(RectOf(Part::MapView), (Rect{view.left, view.top, view.right - 200, view.bottom}));
    EXPECT_EQ(RectOf(Part::MapScrollV), (Rect{bar.left - 200, bar.top, bar.right - 200, bar.bottom}));
    EXPECT_EQ(RectOf(Part::MapTabs).right, tabs.right - 200);
    EXPECT_EQ(editor.mapView.Bounds(), RectOf(Part::MapView));
    EXPECT_TRUE(editor.overview.Contains({client.x - 5, 100}));
    // A window too narrow for the whole column gives it what the map's parts leave (right of
    // the left column and its splitter).
    Resize(220 + 5 + 4 * 17 + 50, 400);
    EXPECT_EQ(RectOf(Part::Overview).Width(), 50);
    Resize(client.x, client.y);
    editor.Command(kCmdOverview);
    EXPECT_FALSE(editor.CommandChecked(kCmdOverview));
    EXPECT_FALSE(editor.settings.overview);
    EXPECT_EQ(RectOf(Part::MapView), view);
    EXPECT_TRUE(RectOf(Part::Overview).Empty());
}

TEST(OverviewSettings, AnEditorStartsWithTheOverviewItsSettingsKept) {
    TempDir dir;
    const std::string ini = "[Window]\nOverview=1\n";
    WriteFile(dir / "qnm.ini", Bytes(ini.begin(), ini.end()));
    FakePort port;
    DiskFiles disk;
    {
        Editor editor(port, disk, dir / "qnm.ini");
        editor.Start();
        EXPECT_TRUE(editor.CommandChecked(kCmdOverview));
        EXPECT_FALSE(editor.layout[Part::Overview].Empty());
        editor.Command(kCmdOverview);
        editor.Shutdown();
    }
    Editor again(port, disk, dir / "qnm.ini");
    again.Start();
    EXPECT_FALSE(again.CommandChecked(kCmdOverview));
    EXPECT_TRUE(again.layout[Part::Overview].Empty());
}

TEST_F(OverviewTest, EachPixelIsTheAverageOfTheTopTilesOfTheCellsItCovers) {
    MakeMap(400, 300);
    ShowOverview();
    // 192 pixels across the 200-pixel column less its margins, the height in proportion.
    const Rect image = editor.overview.ImageRect();
    ASSERT_EQ(image.Width(), 192);
    ASSERT_EQ(image.Height(), 300 * 192 / 400);
    EXPECT_EQ(image.left, Overview::kMargin);
    int checked = 0;
    for (int j = 0; j < image.Height(); j += 7)
        for (int i = 0; i < image.Width(); i += 5) {
            if (UnderTheLines(i, j)) continue;
            // Pixel i covers the cells x with x * 192 / 400 == i.
            std::vector<uint32_t> colours;
            for (uint32_t y = 0; y < 300; ++y)
                for (uint32_t x = 0; x < 400; ++x)
                    if (int(x * 192 / 400) == i && int(y * 144 / 300) == j) colours.push_back(TopColour(x, y));
            ASSERT_FALSE(colours.empty());
            ASSERT_EQ(ImagePixel(i, j), Average(colours)) << i << ", " << j;
            ++checked;
        }
    EXPECT_GT(checked, 500);
    // Field B alone on its tab.
    editor.SelectMapTab(1);
    editor.overview.Paint();
    // Pixel (150, 100) covers cells 313 and 314 across and 209 and 210 down.
    ASSERT_FALSE(UnderTheLines(150, 100));
    std::vector<uint32_t> colours;
    for (uint32_t y = 209; y <= 210; ++y)
        for (uint32_t x = 313; x <= 314; ++x) colours.push_back(TileAverage(editor.project, editor.project.Cell(x, y).fieldB));
    EXPECT_EQ(ImagePixel(150, 100), Average(colours));
}

TEST_F(OverviewTest, ASmallMapIsEnlargedByWholePixelsEachCellItsTopTileOrTheBackground) {
    MakeMap(10, 6);
    project().Cell(2, 1) = MapCell{};  // an empty cell shows palette entry 0
    MakeObjects(project(), {Bmp4(8, 8, [](int x, int) { return x % 4; }), Bmp4(8, 8, [](int, int y) { return y; })});
    project().Cell(4, 4).sprite = 1;
    project().PublishOpened();
    ShowOverview();
    const Rect image = editor.overview.ImageRect();
    ASSERT_EQ(image.Width(), 80);  // at most 8 pixels a cell
    ASSERT_EQ(image.Height(), 48);
    EXPECT_EQ(ImagePixel(2 * 8 + 4, 1 * 8 + 4), project().tileHeader.Colour(0));
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 10; ++x)
            for (int d : {0, 3, 7}) {
                if (UnderTheLines(int(x) * 8 + d, int(y) * 8 + d)) continue;
                ASSERT_EQ(ImagePixel(int(x) * 8 + d, int(y) * 8 + d), TopColour(x, y)) << x << ", " << y;
            }
    // On "Sprites" a cell is its object's average colour.
    editor.SelectMapTab(3);
    editor.overview.Paint();
    const ObjectPicture* sprite = project().objects.Picture(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(ImagePixel(4 * 8 + 3, 4 * 8 + 3), Average(sprite->pixels));
    EXPECT_EQ(ImagePixel(5 * 8 + 3, 4 * 8 + 3), project().tileHeader.Colour(0));
}

TEST_F(OverviewTest, TheViewsRectangleFollowsScrollAndZoomAndAClickOrDragMovesTheView) {
    MakeMap(400, 300);
    ShowOverview();
    const Rect view = editor.mapView.Bounds();
    const Rect image = editor.overview.ImageRect();
    // The cells the view shows at zoom 1, on the image's pixels (cell x on pixel x * 192 / 400).
    const auto expected = [&](int x0, int y0, int cell) {
        const int x1 = x0 + (view.Width() + cell - 1) / cell, y1 = y0 + (view.Height() + cell - 1) / cell;
        return Rect{image.left + x0 * 192 / 400, image.top + y0 * 144 / 300, image.left + (x1 - 1) * 192 / 400 + 1,
                    image.top + (y1 - 1) * 144 / 300 + 1};
    };
    EXPECT_EQ(editor.overview.ViewRect(), expected(0, 0, 8));
    const Rect r = editor.overview.ViewRect();
    EXPECT_EQ(editor.overview.surface.GetPixel(r.left, r.top + 3), Rgb(255, 0, 0));  // the grid colour
    EXPECT_EQ(editor.overview.surface.GetPixel(r.left + 1, r.top + 3), Rgb(255, 255, 255));  // its contrast inside
    editor.ScrollMapTo(100, 50);
    EXPECT_EQ(editor.overview.ViewRect(), expected(100, 50, 8));
    // The old lines are gone and the new ones drawn, as a fresh panel shows them.
    EXPECT_EQ(editor.overview.surface, Fresh());
    editor.Zoom(2);
    EXPECT_EQ(editor.overview.ViewRect(), expected(editor.state().scroll.x, editor.state().scroll.y, 16));
    EXPECT_EQ(editor.overview.surface, Fresh());
    // A click puts the view's middle on the cell under it.
    editor.Zoom(1);
    const int columns = view.Width() / 8, rows = view.Height() / 8;
    input.Press(OnImage(96, 72));
    input.Release();
    const std::optional<Point> cell = editor.overview.CellAt(OnImage(96, 72));
    ASSERT_TRUE(cell);
    EXPECT_EQ(*cell, (Point{201, 151}));  // pixel 96 covers cells 200-202, pixel 72 rows 150-152
    EXPECT_EQ(editor.state().scroll, (Point{cell->x - columns / 2, cell->y - rows / 2}));
    EXPECT_FALSE(editor.history.CanUndo());  // nothing painted
    // A drag that goes past the panel takes the view to the map's far corner, and back.
    input.Press(OnImage(10, 10));
    input.Move(OnImage(60, 30), true);
    EXPECT_EQ(editor.state().scroll, (Point{editor.overview.CellAt(OnImage(60, 30))->x - columns / 2,
                                            editor.overview.CellAt(OnImage(60, 30))->y - rows / 2}));
    input.Move({editor.overview.Bounds().right + 300, 2000}, true);
    EXPECT_EQ(editor.state().scroll, editor.mapView.ScrollLimit());
    input.Move(OnImage(-40, -40), true);
    EXPECT_EQ(editor.state().scroll, (Point{0, 0}));
    input.Release();
    EXPECT_EQ(editor.overview.surface, Fresh());
}

TEST_F(OverviewTest, AnEditRecomputesOnlyThePixelsItsCellsFallIn) {
    MakeMap(400, 300);
    ShowOverview();
    editor.SelectMapTab(1);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(7);
    editor.overview.Paint();
    port.Clear();
    // Cell (30, 20): image pixel (14, 9), the only one repainted.
    const Rect v = RectOf(Part::MapView);
    input.Click({v.left + 30 * 8 + 2, v.top + 20 * 8 + 2});
    ASSERT_EQ(int(project().Cell(30, 20).fieldB), 7);
    const Rect image = editor.overview.ImageRect();
    bool repainted = false;
    for (const auto& [screen, r] : port.invalidatedParts) {
        if (screen != kOverviewShown) continue;
        EXPECT_EQ(r, (Rect{image.left + 14, image.top + 9, image.left + 15, image.top + 10}));
        repainted = true;
    }
    EXPECT_TRUE(repainted);
    EXPECT_EQ(std::count(port.invalidated.begin(), port.invalidated.end(), int(kOverviewShown)), 0);
    EXPECT_EQ(editor.overview.surface, Fresh());
    editor.Command(kCmdUndo);
    EXPECT_EQ(editor.overview.surface, Fresh());
    // Hidden, it computes nothing; shown again, it shows the map as it is.
    editor.Command(kCmdOverview);
    port.Clear();
    input.Click({v.left + 50 * 8 + 2, v.top + 20 * 8 + 2});
    EXPECT_TRUE(port.invalidatedParts.empty() ||
                std::none_of(port.invalidatedParts.begin(), port.invalidatedParts.end(),
                             [](const auto& p) { return p.first == kOverviewShown; }));
    editor.Command(kCmdOverview);
    editor.overview.Paint();
    EXPECT_EQ(editor.overview.surface, Fresh());
}

}  // namespace
}  // namespace qnm::test

// What the window's core costs beyond the stores, counted by this binary's allocator: a
// project opened from its files in an editor whose map view is as large as a 1280 x 1024
// screen allows, zoomed and scrolled across the whole map. The view's blocks stay within its
// limit whatever the map's size, and the heap's peak above the stores stays within what the
// view may hold plus the tile images and the load's read buffer.

#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "counting_allocator.h"
#include "editor_fixture.h"
#include "project_io.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

// The stores' own bytes: the cells, the tile pixels, the objects' block and the groups.
size_t StoreBytes(const Project& p) {
    return p.mapData.size() * sizeof(MapCell) + p.tileData.size() + p.objects.Block().size() +
           p.groupData.size() * sizeof(GroupRecord) + p.groupSubData.size() * sizeof(GroupCell);
}

// The most a view of its size may hold: its limit of blocks of at most 128 pixels a side.
size_t ViewBound(const MapView& view) { return view.BlockLimit() * 128 * 128 * 4; }

class MemoryBoundTest : public EditorTest {
protected:
    // The side x side project over 256 tiles, both layers set, saved as "m" in the folder.
    void WriteMap(uint32_t side) {
        Project p;
        MakeTiles(p, 256);
        MakeMap(p, side, side);
        std::mt19937 random(side);
        for (MapCell& c : p.mapData) c = MapCell{uint16_t(random() % 256), uint16_t(random() % 256), 0, 0, 0, 0};
        ASSERT_TRUE(SaveProject(p, dir / "m"));
    }
    // Opens it in the editor as File > Load does, zooms to 2, then scrolls to every position
    // step cells apart (step rows apart going down), so that every block of the map was shown;
    // the heap's peak above what was live before the load, less the stores.
    size_t PeakBeyondStores(int step) {
        editor.ResizeWindow({1280, 960});
        HeapCount::Reset();
        const size_t before = HeapCount::Live();
        port.fileAnswers.push_back(dir / "m.qnm");
        editor.Command(kCmdLoad);
        EXPECT_TRUE(editor.project.IsOpen());
        EXPECT_TRUE(port.messages.empty());
        editor.Command(kCmdZoom);
        const Point limit = editor.mapView.ScrollLimit();
        for (int y = 0; y <= limit.y; y += step) {
            for (int x = 0; x <= limit.x; x += step) {
                editor.ScrollMapTo(x, y);
                EXPECT_LE(editor.mapView.Blocks().size(), editor.mapView.BlockLimit());
            }
            editor.ScrollMapTo(limit.x, y);
        }
        const size_t stores = StoreBytes(editor.project);
        const size_t peak = HeapCount::Peak() - before;
        std::cout << "heap peak " << peak / 1024 << " KiB, stores " << stores / 1024 << " KiB, view bound "
                  << ViewBound(editor.mapView) / 1024 << " KiB, view holds " << editor.mapView.PixelBytes() / 1024
                  << " KiB\n";
        EXPECT_GE(peak, stores);
        return peak - stores;
    }
    // The tile images (two 32-bit forms of every pixel) and the load's 1 MiB read buffer, and
    // a little for everything else.
    size_t Slack() const { return 256 * 64 * 2 * 4 + (size_t(1) << 20) + (size_t(1) << 20); }
};

TEST_F(MemoryBoundTest, ScrollingAcross1024By1024AtZoom2CostsOnlyTheView) {
    WriteMap(1024);
    const size_t beyond = PeakBeyondStores(23);
    EXPECT_LE(editor.mapView.PixelBytes(), ViewBound(editor.mapView));
    EXPECT_LE(beyond, ViewBound(editor.mapView) + Slack());
    // The picture at zoom 2 would take 1 GiB.
    EXPECT_LT(ViewBound(editor.mapView), (size_t(1) << 30) / 64);
    EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
}

TEST_F(MemoryBoundTest, The4096By4096MapCostsTheViewNoMore) {
    WriteMap(4096);
    const size_t beyond = PeakBeyondStores(397);
    EXPECT_LE(editor.mapView.PixelBytes(), ViewBound(editor.mapView));
    EXPECT_LE(beyond, ViewBound(editor.mapView) + Slack());
    EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
}

TEST_F(MemoryBoundTest, ATileSetLargerThanThePaneCostsThePaneOnly) {
    NewProject(10, 10, 20000);
    editor.ScrollPane(700);
    HeapCount::Reset();
    const size_t before = HeapCount::Live();
    editor.tilePane.Paint();
    const Rect pane = editor.layout[Part::TilePane];
    EXPECT_EQ(editor.tilePane.surface.Bytes(), size_t(pane.Width()) * size_t(pane.Height()) * 4);
    EXPECT_LE(HeapCount::Peak() - before, editor.tilePane.surface.Bytes() + 4096);
}

}  // namespace
}  // namespace qnm::test

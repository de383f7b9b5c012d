// The other layers dimmed under and over the painted one: each tab's picture equals the plain
// pictures of the three layers laid in their console order, the others half-way to the
// background; drawn cell by cell after edits it stays what a full redraw gives.
#include <gtest/gtest.h>

#include "document/history/map_edits.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

int Solid1(int, int) { return 1; }
int Stripes(int x, int y) { return 2 + (x + y) % 5; }

// A 5 x 4 map of 8 x 8 tiles with Field B, Field A and sprites overlapping: objects 1 (8 x 8)
// and 2 (16 x 16).
struct LayersRig : ViewRig {
    LayersRig() {
        MakeTiles(project, 6);
        MakeMap(project, 5, 4);
        MakeObjects(project, {Bmp4(8, 8, Solid1), Bmp4(8, 8, Solid1), Bmp4(16, 16, Stripes)});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                MapCell& c = project.Cell(uint32_t(x), uint32_t(y));
                c.fieldB = uint16_t((x + y) % 3 == 0 ? 0 : 1 + (x + 2 * y) % 5);
                c.fieldA = uint16_t((x * y) % 4 == 1 ? 1 + (x + y) % 5 : 0);
                c.prop = uint16_t((x % 2) | ((y % 2) << 9));
            }
        project.Cell(1, 1).sprite = 2;  // 16 x 16 from (8, 8), over Field A of (2, 1)
        project.Cell(2, 2).sprite = 1;  // on top of the big one's lower right quarter
        project.Cell(4, 3).sprite = 1;
    }
};

// The picture of one tab without the other layers.
Surface Plain(MapTab tab) {
    LayersRig rig;
    rig.state.mapTab = tab;
    rig.Open();
    return ShownExtent(rig.view);
}

// The reference: the background, Field B where no Field A tile covers it, Field A, then each
// sprite's rectangle from the sprites' own picture, each layer's pixels dimmed unless it is
// the tab's.
Surface Reference(MapTab tab) {
    LayersRig rig;
    const Surface b = Plain(MapTab::FieldB), a = Plain(MapTab::FieldA), s = Plain(MapTab::Sprites);
    const uint32_t bg = rig.project.tileHeader.Colour(0);
    auto pixel = [&](const Surface& from, MapTab layer, int x, int y) {
        const uint32_t c = from.GetPixel(x, y);
        return layer == tab ? c : DimmedColour(c, bg);
    };
    Surface out;
    out.Reset(40, 32, bg);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 5; ++cx) {
            const MapCell& c = rig.project.Cell(uint32_t(cx), uint32_t(cy));
            for (int y = cy * 8; y < cy * 8 + 8; ++y)
                for (int x = cx * 8; x < cx * 8 + 8; ++x) {
                    if (c.fieldA) out.SetPixel(x, y, pixel(a, MapTab::FieldA, x, y));
                    else if (c.fieldB) out.SetPixel(x, y, pixel(b, MapTab::FieldB, x, y));
                }
        }
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 5; ++cx) {
            const uint16_t sprite = rig.project.Cell(uint32_t(cx), uint32_t(cy)).sprite;
            if (!sprite) continue;
            const int side = sprite == 2 ? 16 : 8;
            for (int y = cy * 8; y < std::min(32, cy * 8 + side); ++y)
                for (int x = cx * 8; x < std::min(40, cx * 8 + side); ++x)
                    out.SetPixel(x, y, pixel(s, MapTab::Sprites, x, y));
        }
    return out;
}

TEST(OtherLayers, EachTabShowsTheOthersDimmedInConsoleOrder) {
    for (MapTab tab : {MapTab::FieldB, MapTab::FieldA, MapTab::Sprites}) {
        SCOPED_TRACE(int(tab));
        for (int zoom : {1, 2}) {
            LayersRig rig;
            rig.state.mapTab = tab;
            rig.state.showOtherLayers = true;
            rig.state.zoom = zoom;
            rig.Open();
            Surface want = Reference(tab);
            if (zoom == 2) {
                Surface big;
                big.Reset(80, 64);
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 80; ++x) big.SetPixel(x, y, want.GetPixel(x / 2, y / 2));
                want = big;
            }
            EXPECT_EQ(ShownExtent(rig.view), want) << "zoom " << zoom;
        }
    }
}

TEST(OtherLayers, TheCombinedTabIsAsItWasAndTurningItOffGivesThePlainPicture) {
    for (MapTab tab : {MapTab::Combined, MapTab::FieldB, MapTab::FieldA, MapTab::Sprites}) {
        SCOPED_TRACE(int(tab));
        LayersRig rig;
        rig.state.mapTab = tab;
        rig.state.showOtherLayers = true;
        rig.Open();
        if (tab == MapTab::Combined) EXPECT_EQ(ShownExtent(rig.view), Plain(tab));
        else EXPECT_NE(ShownExtent(rig.view), Plain(tab));
        rig.Toggle(&EditingState::showOtherLayers);
        EXPECT_EQ(ShownExtent(rig.view), Plain(tab));
    }
}

TEST(OtherLayers, CellsRedrawnAfterEditsOfEveryLayerEqualAFullRedraw) {
    for (MapTab tab : {MapTab::FieldB, MapTab::FieldA, MapTab::Sprites}) {
        SCOPED_TRACE(int(tab));
        LayersRig rig;
        rig.state.mapTab = tab;
        rig.state.showOtherLayers = true;
        rig.Open();
        MapEdits edits(rig.project, rig.history);
        edits.PutTile(2, 1, Layer::FieldB, 4, 1);  // under the big sprite
        edits.PutTile(0, 0, Layer::FieldA, 3, 0);
        edits.PutTile(4, 3, Layer::FieldA, 0, 0);
        edits.PutSprite(0, 2, 2);                  // reaches into cells (1, 3)
        edits.PutSprite(1, 1, 0);                  // the big one goes
        // Each block the view holds is what a fresh drawing of the whole picture gives there.
        EXPECT_TRUE(BlocksMatchPicture(rig.view));
        EXPECT_TRUE(ShowsWholePicture(rig.view, rig.state));
    }
}

}  // namespace
}  // namespace qnm::test

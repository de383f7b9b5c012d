// The selection shows on the Flags and Specials tabs as on the other tabs of the map's cells:
// its cells tinted toward the grid colour and edged in its dashes, drawn and erased as the
// selection changes, the view's blocks then what a full redraw makes.

#include <gtest/gtest.h>

#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

TEST(ValueTabSelection, TheSelectionIsDrawnOverTheValueTabsAndErasedAgain) {
    for (MapTab tab : {MapTab::Flags, MapTab::Specials}) {
        SCOPED_TRACE(int(tab));
        ViewRig rig;
        MakeTiles(rig.project, 4);
        MakeMap(rig.project, 6, 5);
        rig.project.Cell(2, 1).fieldB = 1;
        rig.project.Cell(2, 1).flags = 5;
        rig.project.Cell(2, 1).specials = 9;
        rig.state.mapTab = tab;
        rig.Open();
        const Surface plain = ShownExtent(rig.view);
        rig.state.selection = CellSet(6, 5);
        rig.state.selection.SetRect({1, 1, 3, 2}, true);  // cells (1,1) and (2,1)
        rig.Changed(kStateSelection);
        const Surface s = ShownExtent(rig.view);
        const uint32_t mark = FromBgr(rig.config.color);
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const int cx = x / 8, cy = y / 8;
                const bool selected = cy == 1 && (cx == 1 || cx == 2);
                if (!selected) {
                    ASSERT_EQ(s.GetPixel(x, y), plain.GetPixel(x, y)) << x << " " << y;
                    continue;
                }
                // The dashes of the outer edge are the grid colour; the cells inside are
                // tinted, so none stays as it was.
                const bool edge = y == 8 || y == 15 || x == 8 || x == 23;
                if (edge && ((x + y) / 4) % 2 == 0) ASSERT_EQ(s.GetPixel(x, y), mark) << x << " " << y;
                else ASSERT_NE(s.GetPixel(x, y), plain.GetPixel(x, y)) << x << " " << y;
            }
        EXPECT_TRUE(BlocksMatchPicture(rig.view));
        rig.state.selection.Clear();
        rig.Changed(kStateSelection);
        EXPECT_TRUE(ShownExtent(rig.view) == plain);
    }
}

}  // namespace
}  // namespace qnm::test

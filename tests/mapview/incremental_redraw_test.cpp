#include <gtest/gtest.h>

#include <random>

#include "platform/ids.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

int Stripes(int x, int y) { return (x / 3 + y) % 16; }
int Diagonal(int x, int y) { return (x + 2 * y) % 16; }

// After every accepted click, the blocks the edit left must be the whole picture's pixels (the
// picture drawn in one piece), with the grid and the priority marks shown; at zoom 2 the map
// spans two blocks across, so edits cross their border.
TEST(IncrementalRedraw, EqualsAFullRedrawAfterRandomEditsOnEveryTab) {
    std::mt19937 random(20240611);
    for (int zoom : {1, 2}) {
        for (int tab : {int(MapTab::FieldB), int(MapTab::FieldA), int(MapTab::Sprites), int(MapTab::GroupEdit)}) {
            ViewRig rig;
            MakeTiles(rig.project, 9);
            MakeMap(rig.project, 13, 11);
            // Objects larger than a cell (up to 24 x 16), one not decodable.
            std::vector<uint8_t> broken = Bmp4(8, 8, Stripes);
            broken.resize(100);
            broken[2] = 100;
            MakeObjects(rig.project, {Bmp4(8, 8, Stripes), Bmp4(16, 16, Diagonal), Bmp4(24, 8, Stripes),
                                      Bmp4(8, 16, Diagonal), broken, Bmp4(16, 8, Stripes)});
            MakeGroups(rig.project, {{3, 2, 0}, {12, 9, 0}}, {});
            for (int i = 0; i < 6 + 108; ++i)
                rig.project.groupSubData.push_back({uint16_t(random() % 11), uint16_t(random() % 8), 0});
            for (MapCell& c : rig.project.mapData)
                c = MapCell{uint16_t(random() % 10), uint16_t(random() % 3 == 0 ? random() % 10 : 0),
                            uint16_t(random() % 4 == 0 ? random() % 7 : 0), uint16_t(random() % 0x10000), 0, 0};
            rig.state.mapTab = MapTab(tab);
            rig.state.editedGroup = tab == int(MapTab::GroupEdit) ? 1 : -1;
            rig.Open();
            if (zoom == 2) rig.Zoom(2);  // the window shows it
            rig.Toggle(&EditingState::grid);
            rig.Toggle(&EditingState::showPriority);
            // Scrolled, also where the whole extent fits the view.
            rig.state.scroll = {1, 2};
            rig.Changed(kStateScroll);
            int accepted = 0;
            for (int step = 0; step < 300; ++step) {
                rig.state.paneTab = PaneTab(int(random() % 3));
                rig.state.mode = EditMode(1 + int(random() % 3));
                const bool groups = rig.state.paneTab == PaneTab::Groups;
                rig.state.CurrentItemRef() = groups ? int(random() % 2) : int(random() % 8);
                rig.Changed(kStatePaneTab | kStateMode | kStateItem);
                if (random() % 8 == 0) rig.Toggle(&EditingState::hFlip);
                if (random() % 8 == 0) rig.Toggle(&EditingState::vFlip);
                if (random() % 6 == 0) rig.Toggle(&EditingState::priority);
                const Rect view = rig.view.Bounds();
                const int x = view.left + int(random() % 140) * zoom, y = view.top + int(random() % 120) * zoom;
                if (!rig.ClickAt({x, y})) continue;
                ++accepted;
                ASSERT_TRUE(BlocksMatchPicture(rig.view)) << "tab " << tab << " zoom " << zoom << " step " << step;
                if (accepted % 10 == 0) {
                    ASSERT_TRUE(ShowsWholePicture(rig.view, rig.state))
                        << "tab " << tab << " zoom " << zoom << " step " << step;
                }
            }
            EXPECT_GT(accepted, 15) << "tab " << tab;
        }
    }
}

}  // namespace
}  // namespace qnm::test

// The map view driven through the Editor, as the window drives it: clicks at pixel positions,
// drags, the Options commands and the map's bitmap export.

#include <gtest/gtest.h>

#include "editor_rig.h"
#include "platform/ids.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

TEST(EditorMap, ClickAndDragPaintFieldBAndThePaintedViewShowsIt) {
    EditorRig rig;
    rig.editor.SelectMapTab(1);
    rig.editor.SetMode(EditMode::Edit);
    rig.editor.SelectItem(3);
    const Point a = rig.Cell(2, 1), b = rig.Cell(4, 1);
    rig.input.Press(a);
    rig.input.Move(b, true);
    // The cell between the two positions is on their line: it is painted too.
    for (uint32_t x = 2; x <= 4; ++x) EXPECT_EQ(rig.editor.project.Cell(x, 1).fieldB, 3) << x;
    EXPECT_EQ(rig.editor.project.Cell(5, 1).fieldB, 0);
    Surface shown(80, 40);
    rig.editor.mapView.PaintView(shown, shown.Bounds());
    EXPECT_EQ(shown.GetPixel(4 * 8 + 2, 8 + 5), TilePixel(rig.editor.project, 3, 2, 5));
    EXPECT_EQ(shown.GetPixel(3 * 8 + 2, 8 + 5), TilePixel(rig.editor.project, 3, 2, 5));
    EXPECT_EQ(shown.GetPixel(5 * 8 + 2, 8 + 5), rig.editor.project.tileHeader.Colour(0));
}

TEST(EditorMap, CtrlClickPicksIntoTheTilePane) {
    EditorRig rig;
    rig.editor.project.Cell(5, 2).fieldA = 4;
    const Point p = rig.Cell(5, 2);
    rig.input.Press(p, true);
    EXPECT_EQ(rig.editor.state().CurrentItem(), 4);
}

TEST(EditorMap, OptionsCommandsToggleWithCheckMarks) {
    EditorRig rig;
    for (int id : {kCmdVerticalFlip, kCmdHorizontalFlip, kCmdPriority, kCmdShowPriority, kCmdShowGrid, kCmdZoom}) {
        rig.editor.Command(id);
        EXPECT_TRUE(rig.editor.CommandChecked(id)) << id;
    }
    // The view shows the 10 x 6 map at zoom 2 with the grid: 160 pixels across.
    EXPECT_EQ(rig.editor.mapView.ShownPixels(), (Rect{0, 0, 160, 96}));
    EXPECT_EQ(ViewPixels(rig.editor.mapView).GetPixel(16, 3), Rgb(255, 0, 0));
    rig.editor.Command(kCmdZoom);
    EXPECT_FALSE(rig.editor.CommandChecked(kCmdZoom));
    EXPECT_EQ(rig.editor.mapView.ShownPixels(), (Rect{0, 0, 80, 48}));
}

TEST(EditorMap, ExportCurrentFieldsBitmapWritesTheWholeExtent) {
    EditorRig rig;
    rig.port.fileAnswers.push_back("/m.bmp");
    rig.editor.Command(kCmdExportMapBitmap);
    ASSERT_EQ(rig.files.files.count("/m.bmp"), 1u);
    EXPECT_EQ(rig.files.files["/m.bmp"].size(), 54u + 80 * 48 * 4);
    rig.port.fileAnswers.push_back("/t.bmp");
    rig.editor.Command(kCmdExportTilesBitmap);
    EXPECT_EQ(rig.files.files["/t.bmp"].size(), 54u + 80 * 8 * 4);
}

}  // namespace
}  // namespace qnm::test

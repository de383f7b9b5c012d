// The map view driven through the Editor, as the window drives it: clicks at pixel positions,
// drags, the Options commands and the map's bitmap export.

#include <gtest/gtest.h>

#include "fixtures.h"
#include "memory_files.h"
#include "platform/ids.h"
#include "shell/editor.h"
#include "shell/input_codes.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

struct EditorRig {
    EditorRig() {
        editor.Start();
        editor.OnSize();
        MakeTiles(editor.project, 6);
        MakeMap(editor.project, 10, 6);
        editor.project.ResetObjects();
        editor.project.ResetGroups();
        editor.InitImageList();
        editor.SetCurrentTabMap(0);
        editor.SetCurrentTabTile(0);
    }
    Point Cell(int column, int row) const {
        const Rect r = port.Control(kDrawMap).rect;
        const int c = editor.mapView.CellWidth();
        return {r.left + column * c + 1, r.top + row * c + 1};
    }
    FakePort port;
    MemoryFiles files;
    Editor editor{port, files};
};

TEST(EditorMap, ClickAndDragPaintFieldBAndThePaintedViewShowsIt) {
    EditorRig rig;
    rig.editor.SetCurrentTabMap(1);
    rig.editor.OnCommand(kButtonEdit);
    rig.editor.InitDrawTilesEdit(3);
    const Point a = rig.Cell(2, 1), b = rig.Cell(4, 1);
    rig.editor.OnLButtonDown(kMkLButton, a.x, a.y);
    rig.editor.OnMouseMove(kMkLButton, b.x, b.y);
    // The cell between the two positions is on their line: it is painted too.
    for (uint32_t x = 2; x <= 4; ++x) EXPECT_EQ(rig.editor.project.Cell(x, 1).fieldB, 3) << x;
    EXPECT_EQ(rig.editor.project.Cell(5, 1).fieldB, 0);
    Surface shown(80, 40);
    rig.editor.mapView.RefreshMap(shown, shown.Bounds());
    EXPECT_EQ(shown.GetPixel(4 * 8 + 2, 8 + 5), TilePixel(rig.editor.project, 3, 2, 5));
    EXPECT_EQ(shown.GetPixel(3 * 8 + 2, 8 + 5), TilePixel(rig.editor.project, 3, 2, 5));
    EXPECT_EQ(shown.GetPixel(5 * 8 + 2, 8 + 5), rig.editor.project.tileHeader.Colour(0));
}

TEST(EditorMap, CtrlClickPicksIntoTheTilePane) {
    EditorRig rig;
    rig.editor.project.Cell(5, 2).fieldA = 4;
    const Point p = rig.Cell(5, 2);
    rig.editor.OnLButtonDown(kMkLButton | kMkControl, p.x, p.y);
    EXPECT_EQ(rig.editor.GetCurTile(), 4);
}

TEST(EditorMap, OptionsCommandsToggleWithCheckMarks) {
    EditorRig rig;
    for (int id : {kCmdVerticalFlip, kCmdHorizontalFlip, kCmdPriority, kCmdShowPriority, kCmdShowGrid, kCmdZoom}) {
        rig.editor.OnCommand(id);
        EXPECT_TRUE(rig.port.MenuItemChecked(id)) << id;
    }
    EXPECT_EQ(rig.editor.mapView.hdcScreenCompat.Width(), 160);
    EXPECT_EQ(rig.editor.mapView.hdcScreenCompat.GetPixel(16, 3), Rgb(255, 0, 0));
    rig.editor.OnCommand(kCmdZoom);
    EXPECT_FALSE(rig.port.MenuItemChecked(kCmdZoom));
    EXPECT_EQ(rig.editor.mapView.hdcScreenCompat.Width(), 80);
}

TEST(EditorMap, ExportCurrentFieldsBitmapWritesTheWorkSurface) {
    EditorRig rig;
    rig.port.fileAnswers.push_back("/m.bmp");
    rig.editor.OnCommand(kCmdExportMapBitmap);
    ASSERT_EQ(rig.files.files.count("/m.bmp"), 1u);
    EXPECT_EQ(rig.files.files["/m.bmp"].size(), 54u + 80 * 48 * 4);
    rig.port.fileAnswers.push_back("/t.bmp");
    rig.editor.OnCommand(kCmdExportTilesBitmap);
    EXPECT_EQ(rig.files.files["/t.bmp"].size(), 54u + 80 * 8 * 4);
}

}  // namespace
}  // namespace qnm::test

/*
 * Runs the bitmap exporter against a scripted port and real temporary files, then checks the bytes
 * on disk and the messages shown. A test fills the project, brings the view or the tile sheet up
 * to date with Open or Rebuild, queues a file name as the dialog's answer and only then exports.
 * The content tests read the file back through FilePixel and compare it with colours worked out
 * from the project.
 */
#include <gtest/gtest.h>

#include "export/bitmap_export.h"
#include "failing_files.h"
#include "fixtures.h"
#include "platform/bytes.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

// The exporter is declared last because members are initialised in order and it is built from disk
// and the view members of the base.
struct ExportRig : ViewRig {
    TempDir dir;
    DiskFiles disk;
    BitmapExport exporter{project, port, disk, tiles, view};
    // Queues the answer to the next file dialog, so it must run before the export; without it the
    // tests get a cancelled dialog.
    std::string Save() {
        const std::string path = dir / "out.bmp";
        port.fileAnswers.push_back(path);
        return path;
    }
};

// Rows are stored bottom up after 54 bytes of headers, as blue, green, red and a zero byte. In a
// 320 x 224 file the top right pixel is at 54 + (223 * 320 + 319) * 4 = 286770, the last four
// bytes.
uint32_t FilePixel(const Bytes& file, int width, int height, int x, int y) {
    const uint8_t* p = &file[54 + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    EXPECT_EQ(p[3], 0);
    return Rgb(p[2], p[1], p[0]);
}

TEST(ExportMapPicture, WritesTheWorkSurfaceAsA32BitFile) {
    for (int zoom : {1, 2}) {
        ExportRig rig;
        MakeTiles(rig.project, 4);
        MakeMap(rig.project, 40, 28);
        // A single cell in the top right corner gets tile 3, so a picture flipped either way or
        // cut short fails the pixel checks below.
        rig.project.Cell(39, 0).fieldB = 3;
        rig.Open();
        if (zoom == 2) {
            // Zoom x2 where no window shows the map (the console): the export makes the surface.
            rig.state.zoom = 2;
            rig.Changed(kStateZoom);
        }
        const std::string path = rig.Save();
        rig.exporter.ExportMapPicture();
        const Bytes file = ReadFile(path);
        // 40 x 28 cells of 8 pixels, times the zoom: 320 x 224 or 640 x 448.
        const int w = 320 * zoom, h = 224 * zoom;
        ASSERT_EQ(file.size(), 54u + size_t(w) * h * 4);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(GetLE32(&file[2]), file.size());
        EXPECT_EQ(GetLE32(&file[6]), 0u);
        EXPECT_EQ(GetLE32(&file[10]), 54u);
        EXPECT_EQ(GetLE32(&file[14]), 40u);
        EXPECT_EQ(GetLE32(&file[18]), uint32_t(w));
        EXPECT_EQ(GetLE32(&file[22]), uint32_t(h));
        EXPECT_EQ(GetLE16(&file[26]), 1);
        EXPECT_EQ(GetLE16(&file[28]), 32);
        EXPECT_EQ(GetLE32(&file[30]), 0u);
        EXPECT_EQ(GetLE32(&file[34]), uint32_t(w * h * 4));
        for (int off : {38, 42, 46, 50}) EXPECT_EQ(GetLE32(&file[size_t(off)]), 0u) << off;
        // At zoom 2 the last column, 639, is still column 7 of the tile, so one expectation serves
        // both sizes.
        EXPECT_EQ(FilePixel(file, w, h, w - 1, 0), TilePixel(rig.project, 3, 7, 0));
        EXPECT_EQ(FilePixel(file, w, h, 0, h - 1), rig.project.tileHeader.Colour(0));
        EXPECT_TRUE(rig.port.messages.empty());
        ASSERT_EQ(rig.port.fileRequests.size(), 1u);
        EXPECT_EQ(rig.port.fileRequests[0].title, "Save as...");
        EXPECT_EQ(rig.port.fileRequests[0].defaultExtension, "bmp");
        EXPECT_TRUE(rig.port.fileRequests[0].overwritePrompt);
        EXPECT_EQ(rig.port.fileRequests[0].filters,
                  (std::vector<std::pair<std::string, std::string>>{{"Bitmap file(*.bmp)", "*.bmp"}, {"PNG file(*.png)", "*.png"}}));
    }
}

TEST(ExportTileSheet, TenTilesToARowAndEntryZeroAfterTheLast) {
    struct Case {
        uint16_t count;
        int height;
    };
    // 25 tiles leave the third row half empty, 30 fill it exactly and must not add a fourth, and 7
    // do not fill even one row, yet the sheet stays 80 pixels wide.
    for (const Case& c : {Case{25, 24}, Case{30, 24}, Case{7, 8}}) {
        ExportRig rig;
        MakeTiles(rig.project, c.count);
        rig.tiles.Rebuild();
        const std::string path = rig.Save();
        rig.exporter.ExportTileSheet();
        const Bytes file = ReadFile(path);
        ASSERT_EQ(file.size(), 54u + 80u * size_t(c.height) * 4) << c.count;
        EXPECT_EQ(GetLE32(&file[18]), 80u);
        EXPECT_EQ(GetLE32(&file[22]), uint32_t(c.height));
        for (int i = 0; i < (c.height / 8) * 10; ++i) {
            // One sample inside each cell, off centre. For 25 tiles, cell 25 is read at (45, 22)
            // and must show colour 0.
            const int x = (i % 10) * 8 + 5, y = (i / 10) * 8 + 6;
            const uint32_t expect =
                i < c.count ? TilePixel(rig.project, i, 5, 6) : rig.project.tileHeader.Colour(0);
            EXPECT_EQ(FilePixel(file, 80, c.height, x, y), expect) << c.count << " cell " << i;
        }
    }
}

// No answer is queued here, so both dialogs are asked for and come back cancelled.
TEST(BitmapExport, CancelWritesNothingAndShowsNothing) {
    ExportRig rig;
    MakeTiles(rig.project, 3);
    MakeMap(rig.project, 2, 2);
    rig.Open();
    rig.exporter.ExportMapPicture();
    rig.exporter.ExportTileSheet();
    EXPECT_EQ(rig.port.fileRequests.size(), 2u);
    EXPECT_TRUE(rig.port.messages.empty());
    EXPECT_FALSE(FileExists(rig.dir / "out.bmp"));
}

TEST(BitmapExport, NoProjectAsksNothing) {
    ExportRig rig;
    rig.exporter.ExportTileSheet();
    EXPECT_TRUE(rig.port.fileRequests.empty());
}

TEST(BitmapExport, AFileThatCannotBeCreatedIsReported) {
    ExportRig rig;
    MakeTiles(rig.project, 3);
    MakeMap(rig.project, 2, 2);
    rig.Open();
    // The folder is never created, so opening the file fails and the system's own reason must
    // appear in the message.
    const std::string path = rig.dir / "missing/out.bmp";
    rig.port.fileAnswers.push_back(path);
    rig.exporter.ExportMapPicture();
    ASSERT_EQ(rig.port.messages.size(), 1u);
    EXPECT_EQ(rig.port.messages[0], (Message{"Can't create file " + path + "\nNo such file or directory", "Error", Icon::Error, Buttons::Ok}));
}

TEST(BitmapExport, AnEmptySurfaceIsRefusedWithTheErrorNumberAndItsReason) {
    ExportRig rig;
    MakeTiles(rig.project, 3);
    MakeMap(rig.project, 0, 0);
    rig.Open();
    // A name is queued, so the absence of the file at the end comes from the refusal and not from
    // a cancelled dialog.
    rig.Save();
    rig.exporter.ExportMapPicture();
    ASSERT_EQ(rig.port.messages.size(), 1u);
    EXPECT_EQ(rig.port.messages[0].text, "Error n\u00b06\nThe picture has no pixels (0 x 0)");
    EXPECT_EQ(rig.port.messages[0].caption, "Error");
    EXPECT_FALSE(FileExists(rig.dir / "out.bmp"));
}

}  // namespace
}  // namespace qnm::test

namespace qnm::test {
namespace {

// Uses a plain ViewRig, since the exporter here has to be built on FailingFiles instead of the
// rig's DiskFiles.
TEST(BitmapExport, AFailedWriteKeepsThePreviousFileAndIsReported) {
    ViewRig rig;
    TempDir dir;
    FailingFiles files;
    files.failWriteAt = 1;
    BitmapExport exporter{rig.project, rig.port, files, rig.tiles, rig.view};
    MakeTiles(rig.project, 3);
    rig.tiles.Rebuild();
    const std::string path = dir / "sheet.bmp";
    // Three bytes that no export would produce: finding them unchanged afterwards shows that the
    // failed write did not touch or truncate the old file.
    WriteFile(path, {1, 2, 3});
    rig.port.fileAnswers.push_back(path);
    exporter.ExportTileSheet();
    EXPECT_EQ(ReadFile(path), (Bytes{1, 2, 3}));
    ASSERT_EQ(rig.port.messages.size(), 1u);
    EXPECT_EQ(rig.port.messages[0].text, "Can't create file " + path + "\nThe disk is full");
}

}  // namespace
}  // namespace qnm::test

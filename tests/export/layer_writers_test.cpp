// The Mega Drive forms as they land in files: colour words, 4-bit tile rows, the six layer
// files of a 3 x 2 map, writes at an offset that keep the rest of the file, and failures.

#include "export/layer_writers.h"

#include "export_fixture.h"

namespace qnm::test {
namespace {

using Writer = int (LayerWriters::*)(const std::string&, uint64_t);

class LayerWritersTest : public ExportTest {
public:
    // Built with the fixture, before a test body fills project. The tests rely on the writers
    // reading the project as it stands when an export is called, not as it was at construction.
    LayerWriters writers{project, port, files};
};

// Both swaps are checked with plain integers, so the results don't depend on the machine's own
// byte order.
TEST(ByteOrder, SwapsTheBytesOfSixteenAndThirtyTwoBitValues) {
    EXPECT_EQ(swapUI(0x1234u), 0x3412u);
    EXPECT_EQ(swapUI(0xABCD1234u), 0x3412u);  // the high half is ignored
    EXPECT_EQ(swapUL(0x11223344u), 0x44332211u);
    EXPECT_EQ(swapUL(0x000000FFu), 0xFF000000u);
}

// Each channel keeps its top three bits, stored doubled in a nibble, with blue highest, then
// green, then red. For (128, 64, 255) that is 4, 2 and 7, giving 8, 4 and E, hence the word
// 0x0E48. The 223 entry tells truncation from rounding: 223 / 32 is 6.97, which must give 6
// (nibble C), not 7 (nibble E).
TEST_F(LayerWritersTest, PaletteFileHoldsSixteenColourWordsTruncatedNotRounded) {
    MakeProject();
    const uint8_t colours[5][3] = {{255, 255, 255}, {128, 64, 255}, {255, 0, 0}, {0, 0, 255}, {223, 223, 223}};
    // Clears the fixture's palette so that the eleven entries not set below are expected as zero
    // words.
    project.tileHeader.palette.fill(0);
    for (size_t i = 0; i < 5; ++i)
        for (size_t c = 0; c < 3; ++c) project.tileHeader.palette[3 * i + c] = colours[i][c];
    project.tileHeader.palette[3 * 16] = 255;  // entry 16 is beyond what the console's tiles index

    ASSERT_EQ(writers.ExportPal(dir / "pal.bin", 0), 1);
    Bytes expected = {0x0E, 0xEE, 0x0E, 0x48, 0x00, 0x0E, 0x0E, 0x00, 0x0C, 0xCC};
    expected.resize(32, 0);
    EXPECT_EQ(Read("pal.bin"), expected);
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(LayerWritersTest, TileRowsPackFourBitPixelsLeftPixelInTheHighNibble) {
    MakeMap(1, 1);
    TileSetHeader h = Project::NewTileHeader();
    h.count = 1;
    h.width = 8;
    h.height = 8;
    Bytes pixels(64, 0);
    const uint8_t row0[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Row 1 has pixels above 15 to show that only the low four bits are kept: 0x1F and 0x10 pack
    // to F0, 0 and 0xFF to 0F.
    const uint8_t row1[8] = {0x1F, 0x10, 0, 0xFF, 3, 4, 5, 6};
    std::copy(row0, row0 + 8, pixels.begin());
    std::copy(row1, row1 + 8, pixels.begin() + 8);
    // Pixel 63 is the right one of its pair, so it lands in the low nibble of byte 31 and its
    // upper digit 2 is dropped.
    pixels[63] = 0x2A;  // last pixel of the last row
    project.ReplaceTiles(h, pixels);

    ASSERT_EQ(writers.ExportTilesData(dir / "tiles.bin", 0), 1);
    Bytes expected = {0x12, 0x34, 0x56, 0x78, 0xF0, 0x0F, 0x34, 0x56};
    expected.resize(32, 0);
    expected[31] = 0x0A;
    EXPECT_EQ(Read("tiles.bin"), expected);
}

TEST_F(LayerWritersTest, TileFileHoldsThirtyTwoBytesPerTile) {
    MakeProject(3, 2, 5);
    ASSERT_EQ(writers.ExportTilesData(dir / "tiles.bin", 0), 1);
    EXPECT_EQ(Read("tiles.bin").size(), 5u * 32);
}

// One row of the table below: the member function to call and the exact bytes it must write. The
// name serves both as the trace label and as the file name.
struct LayerCase {
    const char* name;
    Writer writer;
    Bytes expected;
};

// Cells run left to right, then top to bottom, with each value's high byte first. In Field B the
// fourth word is 0x0200, the first cell of the second row.
TEST_F(LayerWritersTest, EveryLayerFileOfAThreeByTwoMapInCellOrder) {
    MakeProject(3, 2);
    const LayerCase cases[] = {
        {"fieldB",
         &LayerWriters::ExportFieldB,
         {0x01, 0x00, 0x01, 0x01, 0x01, 0x02, 0x02, 0x00, 0x02, 0x01, 0x02, 0x02}},
        {"fieldA",
         &LayerWriters::ExportFieldA,
         {0x0A, 0x00, 0x0A, 0x01, 0x0A, 0x02, 0x0A, 0x10, 0x0A, 0x11, 0x0A, 0x12}},
        {"sprites",
         &LayerWriters::ExportSprites,
         {0x00, 0x30, 0x00, 0x31, 0x00, 0x32, 0x00, 0x33, 0x00, 0x34, 0x00, 0x35}},
        // Field A's flip byte first, then Field B's.
        {"prop",
         &LayerWriters::ExportProperties,
         {0x01, 0x01, 0x02, 0x01, 0x03, 0x01, 0x01, 0x02, 0x02, 0x02, 0x03, 0x02}},
        {"flags", &LayerWriters::ExportFlags, {0x11, 0x22, 0x33, 0x00, 0x11, 0x22, 0x33, 0x01, 0x11, 0x22, 0x33, 0x02,
                                               0x11, 0x22, 0x33, 0x03, 0x11, 0x22, 0x33, 0x04, 0x11, 0x22, 0x33, 0x05}},
        {"specials", &LayerWriters::ExportSpecials, {0xA0, 0xB0, 0xC0, 0x00, 0xA0, 0xB0, 0xC0, 0x01,
                                                     0xA0, 0xB0, 0xC0, 0x02, 0xA0, 0xB0, 0xC0, 0x10,
                                                     0xA0, 0xB0, 0xC0, 0x11, 0xA0, 0xB0, 0xC0, 0x12}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / (std::string(c.name) + ".bin");
        // The parentheses around writers.*c.writer are required, because a call binds tighter than
        // the member-pointer operator.
        ASSERT_EQ((writers.*c.writer)(path, 0), 1);
        EXPECT_EQ(ReadFile(path), c.expected);
    }
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(LayerWritersTest, WritingAtOffsetZeroKeepsTheTailOfALongerFile) {
    MakeProject(3, 2);
    Bytes old(40);
    // Every old byte is different (0xC0 to 0xE7), so a tail that was shifted, and not just one
    // that was lost, would fail the comparison.
    for (size_t i = 0; i < old.size(); ++i) old[i] = uint8_t(0xC0 + i);
    WriteFile(dir / "f.bin", old);

    ASSERT_EQ(writers.ExportFieldB(dir / "f.bin", 0), 1);
    Bytes expected = {0x01, 0x00, 0x01, 0x01, 0x01, 0x02, 0x02, 0x00, 0x02, 0x01, 0x02, 0x02};
    // Six cells of two bytes cover bytes 0 to 11; the remaining 28 must survive unchanged.
    expected.insert(expected.end(), old.begin() + 12, old.end());
    EXPECT_EQ(Read("f.bin"), expected);
}

TEST_F(LayerWritersTest, WritingPastTheEndGrowsTheFileToOffsetPlusData) {
    MakeProject(3, 2);
    WriteFile(dir / "f.bin", {0x55, 0x66, 0x77});
    // The file ends at byte 3 and the data starts at 8, so bytes 3 to 7 are filled with zeros and
    // the size becomes 8 + 12 = 20.
    ASSERT_EQ(writers.ExportSprites(dir / "f.bin", 8), 1);
    const Bytes expected = {0x55, 0x66, 0x77, 0,    0,    0,    0,    0,    0x00, 0x30,
                            0x00, 0x31, 0x00, 0x32, 0x00, 0x33, 0x00, 0x34, 0x00, 0x35};
    EXPECT_EQ(Read("f.bin"), expected);
}

TEST_F(LayerWritersTest, WritingInsideAFileChangesOnlyTheCoveredRange) {
    MakeProject(1, 1);
    WriteFile(dir / "f.bin", Bytes(8, 0xEE));
    // One cell's flags take four bytes, so only bytes 2 to 5 may change.
    ASSERT_EQ(writers.ExportFlags(dir / "f.bin", 2), 1);
    EXPECT_EQ(Read("f.bin"), (Bytes{0xEE, 0xEE, 0x11, 0x22, 0x33, 0x00, 0xEE, 0xEE}));
}

// A map without cells counts as success: the writer returns 1 and still creates the file.
TEST_F(LayerWritersTest, EmptyMapCreatesAnEmptyFile) {
    MakeTiles();
    MakeMap(0, 0);
    ASSERT_EQ(writers.ExportFieldA(dir / "empty.bin", 0), 1);
    EXPECT_TRUE(Exists("empty.bin"));
    EXPECT_TRUE(Read("empty.bin").empty());
}

TEST_F(LayerWritersTest, ALayerWrittenWholeLeavesNoStaleTail) {
    MakeProject(3, 2);
    WriteFile(dir / "f.bin", Bytes(40, 0xEE));
    // The layer goes to a temporary file that Place then puts over the target, so the 40 old bytes
    // give way to exactly 12. ExportFieldB at offset 0 would keep the other 28.
    auto temp = files.CreateTemp(dir / "f.bin");
    ASSERT_TRUE(temp);
    ASSERT_TRUE(writers.WriteLayer(MdLayer::FieldB, *temp, dir / "f.bin"));
    ASSERT_TRUE(files.Place(*temp));
    EXPECT_EQ(Read("f.bin"), (Bytes{0x01, 0x00, 0x01, 0x01, 0x01, 0x02, 0x02, 0x00, 0x02, 0x01, 0x02, 0x02}));
}

TEST_F(LayerWritersTest, AFileThatCannotBeCreatedIsReportedWithItsPath) {
    MakeProject(3, 2);
    const std::string path = dir / "missing-folder/f.bin";
    const Writer all[] = {&LayerWriters::ExportPal,    &LayerWriters::ExportTilesData, &LayerWriters::ExportFieldB,
                          &LayerWriters::ExportFieldA, &LayerWriters::ExportSprites,   &LayerWriters::ExportProperties,
                          &LayerWriters::ExportFlags,  &LayerWriters::ExportSpecials};
    for (Writer w : all) EXPECT_EQ((writers.*w)(path, 0), 0);
    // One message for each call, so a failing writer neither stays silent nor reports twice.
    ASSERT_EQ(port.messages.size(), 8u);
    for (const Message& m : port.messages) EXPECT_EQ(m, Error("Can't create file " + path + "\nNo such file or directory"));
    EXPECT_FALSE(Exists("missing-folder"));
}

TEST_F(LayerWritersTest, ATileSetTooLargeToEncodeIsRefusedNotAllocated) {
    MakeMap(1, 1);
    TileSetHeader h = Project::NewTileHeader();
    // 65535 tiles of 65535 rows come to 4,294,836,225 rows, although the pixel block passed in is
    // empty.
    h.count = 65535;
    h.width = 0;  // no pixels in the block, yet 65535 rows a tile to write
    h.height = 65535;
    project.ReplaceTiles(h, {});
    EXPECT_EQ(writers.ExportTilesData(dir / "t.bin", 0), 0);
    // Unlike the missing folder case, the message has no second line with a system reason.
    EXPECT_EQ(port.messages, (std::vector<Message>{Error("Can't create file " + (dir / "t.bin"))}));
    EXPECT_FALSE(Exists("t.bin"));
}

}  // namespace
}  // namespace qnm::test

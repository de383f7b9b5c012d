// quenmark-cli add-sprite, delete-sprite and dump-sprites on projects in a temporary folder.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "fixtures.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

// A 16 x 8, 4-bit BMP file whose pixels are all colour `fill`.
Bytes SmallBmp(uint8_t fill) {
    // 118 bytes are the 14-byte file header, the 40-byte info header and 16 palette entries of 4
    // bytes, left black. A row of 16 pixels at 4 bits is 8 bytes, already a multiple of 4, so 8
    // rows need no padding and the file is 182 bytes.
    Bytes b(118 + 8 * 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLE32(&b[2], uint32_t(b.size()));
    PutLE32(&b[10], 118);
    PutLE32(&b[14], 40);
    PutLE32(&b[18], 16);
    PutLE32(&b[22], 8);
    PutLE16(&b[26], 1);
    PutLE16(&b[28], 4);
    // Two pixels share a byte, so fill must be 0 to 15: 3 gives 0x33.
    for (size_t i = 118; i < b.size(); ++i) b[i] = uint8_t(fill << 4 | fill);
    return b;
}

class SpriteCli : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on
        // project p being there with its three starting objects.
        WriteFile(dir / "t.qnt", QntFile(4));
        ASSERT_EQ(Run({"new", dir / "p", "--tiles", dir / "t.qnt", "--size", "8x8"}).status, 0);
    }
    CliResult Run(std::vector<std::string> args) { return RunCli(args, dir / "config"); }
    // Reads the count from the saved file on each call, so it shows what the last command wrote.
    // The temporary Bytes lives until GetLE16 has returned.
    uint16_t ObjectCount() { return GetLE16(&ReadFile(dir / "p.qno")[6]); }
    TempDir dir;
};

TEST_F(SpriteCli, AddAppendsTheFileAndSaves) {
    WriteFile(dir / "s.bmp", SmallBmp(3));
    CliResult r = Run({"add-sprite", dir / "p", dir / "s.bmp"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Bytes qno = ReadFile(dir / "p.qno");
    EXPECT_EQ(ObjectCount(), 4u);
    // The 16-byte header, the three starting objects of 246 bytes each, then the added 182-byte
    // BMP, stored byte for byte at the end.
    ASSERT_EQ(qno.size(), 16u + 3 * 246 + 182);
    EXPECT_EQ(Bytes(qno.end() - 182, qno.end()), SmallBmp(3));
}

TEST_F(SpriteCli, AddRefusesWhatTheEditorRefuses) {
    Bytes eightBit = SmallBmp(1);
    // Only the depth field changes, so the bit count alone must cause the refusal.
    PutLE16(&eightBit[28], 8);
    WriteFile(dir / "bad.bmp", eightBit);
    CliResult r = Run({"add-sprite", dir / "p", dir / "bad.bmp"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: Please use 16 colors bitmap\n");
    r = Run({"add-sprite", dir / "p", dir / "none.bmp"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: File " + (dir / "none.bmp") + " not found\n");
    EXPECT_EQ(ObjectCount(), 3u);
}

TEST_F(SpriteCli, DeleteRemovesTheObjectAndRenumbers) {
    WriteFile(dir / "s.bmp", SmallBmp(5));
    ASSERT_EQ(Run({"add-sprite", dir / "p", dir / "s.bmp"}).status, 0);
    CliResult r = Run({"delete-sprite", dir / "p", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ObjectCount(), 3u);
    const Bytes qno = ReadFile(dir / "p.qno");
    // Object 1 is gone, so objects 0 and 2 remain at 246 bytes each and the added sprite moves
    // from index 3 to 2, still last.
    ASSERT_EQ(qno.size(), 16u + 2 * 246 + 182);
    EXPECT_EQ(Bytes(qno.end() - 182, qno.end()), SmallBmp(5));
}

TEST_F(SpriteCli, DeleteOfObjectZeroOrOfAMissingObjectChangesNothing) {
    const Bytes before = ReadFile(dir / "p.qno");
    const struct {
        const char* index;
        int status;
        std::string err;
    } cases[] = {
        {"0", 1, "quenmark-cli: object 0 stands for no sprite and can't be deleted\n"},
        {"3", 1, "quenmark-cli: there is no object 3: the project has 3 object(s), 0 to 2\n"},
        {"70000", 1, "quenmark-cli: there is no object 70000: the project has 3 object(s), 0 to 2\n"},
        {"two", 2, "quenmark-cli: INDEX is an object number, 1 or above\nusage: quenmark-cli delete-sprite STEM INDEX\n"},
    };
    // A number the project can't delete exits with 1, an argument that is no number with 2 and the
    // usage line. 70000 doesn't fit 16 bits; cut to them it would be reported as 4464.
    for (const auto& c : cases) {
        CliResult r = Run({"delete-sprite", dir / "p", c.index});
        EXPECT_EQ(r.status, c.status) << c.index;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(ReadFile(dir / "p.qno"), before);
    }
}

TEST_F(SpriteCli, DumpWritesObjectsFromOneAndReportsTheCount) {
    CliResult r = Run({"dump-sprites", dir / "p", "--out", dir / "d.bmp"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Done!: 2 Sprite(s) dumped\n");
    const Bytes qno = ReadFile(dir / "p.qno");
    // Object 0 fills bytes 16 to 261 and is not dumped, so d_01 starts at 262 and d_02 at 508.
    EXPECT_EQ(ReadFile(dir / "d_01.bmp"), Bytes(qno.begin() + 16 + 246, qno.begin() + 16 + 2 * 246));
    EXPECT_EQ(ReadFile(dir / "d_02.bmp"), Bytes(qno.begin() + 16 + 2 * 246, qno.end()));
    EXPECT_FALSE(FileExists(dir / "d.bmp"));

    // Highest index first: deleting 1 first would renumber object 2 to 1, and the second command
    // would find no object 2.
    ASSERT_EQ(Run({"delete-sprite", dir / "p", "2"}).status, 0);
    ASSERT_EQ(Run({"delete-sprite", dir / "p", "1"}).status, 0);
    r = Run({"dump-sprites", dir / "p", "--out", dir / "e.bmp"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Done!: 0 Sprite(s) dumped\n");
    EXPECT_FALSE(FileExists(dir / "e_01.bmp"));
}

TEST_F(SpriteCli, DumpNeedsAnOutPath) {
    CliResult r = Run({"dump-sprites", dir / "p"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quenmark-cli: missing --out\nusage: quenmark-cli dump-sprites STEM --out PATH.bmp\n");
}

}  // namespace
}  // namespace qnm::test

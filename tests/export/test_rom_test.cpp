// File > Export Test Rom: the template copied and patched at its fixed offsets, the notice,
// the save dialog and the failures.

#include "export/test_rom.h"

#include <filesystem>

#include "export/layer_writers.h"
#include "export_fixture.h"

namespace qnm::test {
namespace {

const Message kNotice{"At this time, only Fields can be tested.\nCheck for a future update!", "Notice",
                      Icon::Information, Buttons::Ok};

// A template whose byte i is (i * 7 + 3) mod 256.
Bytes Template(size_t size) {
    Bytes t(size);
    for (size_t i = 0; i < size; ++i) t[i] = uint8_t(i * 7 + 3);
    return t;
}

Bytes Range(const Bytes& b, size_t from, size_t to) {  // [from, to)
    return Bytes(b.begin() + long(from), b.begin() + long(to));
}

class TestRomTest : public ExportTest {
public:
    TestRomTest() { rom.SetTemplatePath(dir / "qnm.dat"); }
    // The standalone writer output of one part, to compare a ROM range with.
    Bytes Standalone(int (LayerWriters::*w)(const std::string&, uint64_t)) {
        LayerWriters writers(project, port, files);
        const std::string path = dir / "part.bin";
        std::filesystem::remove(path);
        (writers.*w)(path, 0);
        return ReadFile(path);
    }
    TestRomBuilder rom{project, port, files};
};

TEST_F(TestRomTest, TwoByTwoMapWithThreeTilesLandsInItsRanges) {
    for (size_t templateSize : {size_t(100), size_t(13100)}) {
        SCOPED_TRACE(templateSize);
        port.Clear();
        MakeProject(2, 2, 3);
        const Bytes tmpl = Template(templateSize);
        WriteFile(dir / "qnm.dat", tmpl);
        port.fileAnswers.push_back(dir / "rom.bin");
        ASSERT_TRUE(rom.TestRom());
        EXPECT_EQ(port.messages, (std::vector<Message>{kNotice}));

        const Bytes out = Read("rom.bin");
        ASSERT_EQ(out.size(), std::max<size_t>(templateSize, 13068));
        // Where the template had bytes outside the patches they are untouched; a short template
        // is grown with zeros up to the header.
        Bytes before = Range(tmpl, 0, std::min<size_t>(templateSize, 12800));
        before.resize(12800, 0);
        EXPECT_EQ(Range(out, 0, 12800), before);
        EXPECT_EQ(Range(out, 12800, 12811), (Bytes{0x00, 0x03, 0, 0, 0, 2, 0, 0, 0, 2, 0x02}));
        EXPECT_EQ(out[12811], templateSize > 12811 ? tmpl[12811] : 0);
        // The pointer to the lines block, which starts right after the properties.
        EXPECT_EQ(Range(out, 12812, 12816), (Bytes{0x00, 0x00, 0x32, 0xA8}));
        EXPECT_EQ(Range(out, 12816, 12848), Standalone(&LayerWriters::ExportPal));
        EXPECT_EQ(Range(out, 12848, 12944), Standalone(&LayerWriters::ExportTilesData));
        EXPECT_EQ(Range(out, 12944, 12952), (Bytes{0x01, 0x00, 0x01, 0x01, 0x02, 0x00, 0x02, 0x01}));
        EXPECT_EQ(Range(out, 12952, 12960), (Bytes{0x0A, 0x00, 0x0A, 0x01, 0x0A, 0x10, 0x0A, 0x11}));
        EXPECT_EQ(Range(out, 12960, 12968), (Bytes{0x01, 0x01, 0x02, 0x01, 0x01, 0x02, 0x02, 0x02}));
        // Palette lines 1 to 3 as colour words: entry 16 (16, 239, 112), entry 32 (32, 223, 224),
        // entry 63 (63, 192, 185).
        EXPECT_EQ(Range(out, 12968, 12970), (Bytes{0x06, 0xE0}));
        EXPECT_EQ(Range(out, 12968 + 32, 12968 + 34), (Bytes{0x0E, 0xC2}));
        EXPECT_EQ(Range(out, 12968 + 94, 12968 + 96), (Bytes{0x0A, 0xC2}));
        // The tiles' lines: tile t's first opaque pixel is t * 16 + 1, so tile t is in line t;
        // a zero byte keeps the odd count even.
        EXPECT_EQ(Range(out, 13064, 13068), (Bytes{0, 1, 2, 0}));
        // Sprites, flags and specials never follow: the rest is the template's.
        if (templateSize > 13068) {
            EXPECT_EQ(Range(out, 13068, out.size()), Range(tmpl, 13068, templateSize));
        }
        // The template itself is not changed.
        EXPECT_EQ(Read("qnm.dat"), tmpl);
    }
}

TEST_F(TestRomTest, ATilesLineIsThatOfItsFirstOpaquePixel) {
    MakeProject(1, 1, 4);
    Bytes pixels = project.tileData;
    std::fill(pixels.begin() + 64, pixels.begin() + 128, uint8_t(0x30));  // line 3, all see-through
    pixels[64 + 9] = 0x27;                                                 // then line 2 ...
    pixels[64 + 10] = 0x11;                                                // ... before line 1
    std::fill(pixels.begin() + 128, pixels.begin() + 192, uint8_t(0x00));  // nothing opaque: line 0
    std::fill(pixels.begin() + 192, pixels.begin() + 256, uint8_t(0x75));  // index 0x75: line 7 & 3
    project.ReplaceTiles(project.tileHeader, pixels);
    const Bytes lines = EncodeRomLines(project.tileHeader, project.tileData);
    ASSERT_EQ(lines.size(), 96u + 4u);
    EXPECT_EQ(Range(lines, 96, 100), (Bytes{0, 2, 0, 3}));
}

TEST_F(TestRomTest, PaletteAndTilesInTheRomAreTheConsolesForms) {
    MakeProject(1, 1, 1);
    WriteFile(dir / "qnm.dat", Template(64));
    port.fileAnswers.push_back(dir / "rom.bin");
    ASSERT_TRUE(rom.TestRom());
    const Bytes out = Read("rom.bin");
    // TestPalette entry 0 is (0, 255, 0), entry 1 (1, 254, 7): green only.
    EXPECT_EQ(Range(out, 12816, 12820), (Bytes{0x00, 0xE0, 0x00, 0xE0}));
    // Tile 0 row 0 holds the indices 0 to 7.
    EXPECT_EQ(Range(out, 12848, 12852), (Bytes{0x01, 0x23, 0x45, 0x67}));
}

TEST_F(TestRomTest, SaveDialogAsksForABinaryFile) {
    MakeProject();
    EXPECT_FALSE(rom.TestRom());
    ASSERT_EQ(port.fileRequests.size(), 1u);
    const FileRequest& r = port.fileRequests[0];
    EXPECT_TRUE(port.fileRequestWasSave[0]);
    EXPECT_EQ(r.title, "Save ROM as...");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0], (std::pair<std::string, std::string>{"Binary file(*.bin)", "*.bin"}));
    EXPECT_EQ(r.defaultExtension, "bin");
    EXPECT_TRUE(r.overwritePrompt);
    // The notice came first, even though the dialog was then cancelled.
    EXPECT_EQ(port.messages, (std::vector<Message>{kNotice}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(TestRomTest, WithoutTheTemplateNothingIsCreated) {
    MakeProject();
    port.fileAnswers.push_back(dir / "rom.bin");
    EXPECT_FALSE(rom.TestRom());
    EXPECT_EQ(port.messages, (std::vector<Message>{kNotice, Error("Can't create template Rom")}));
    EXPECT_FALSE(Exists("rom.bin"));
}

// The disk, except that no write into an existing file succeeds.
class NoPatchFiles : public DiskFiles {
public:
    bool WriteAt(const std::string&, uint64_t, const void*, size_t) override { return false; }
};

TEST_F(TestRomTest, ACopyThatCannotBePatchedLeavesNothing) {
    MakeProject();
    NoPatchFiles noPatch;
    TestRomBuilder builder(project, port, noPatch);
    builder.SetTemplatePath(dir / "qnm.dat");
    WriteFile(dir / "qnm.dat", Template(13000));
    port.fileAnswers.push_back(dir / "rom.bin");
    EXPECT_FALSE(builder.TestRom());
    EXPECT_EQ(port.messages, (std::vector<Message>{kNotice, Error("Can't open template Rom")}));
    EXPECT_FALSE(Exists("rom.bin"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary is left";
}

TEST_F(TestRomTest, ChoosingTheTemplateItselfLeavesItAlone) {
    MakeProject();
    WriteFile(dir / "qnm.dat", Template(200));
    port.fileAnswers.push_back(dir / "qnm.dat");
    EXPECT_FALSE(rom.TestRom());
    EXPECT_EQ(port.messages.back(), Error("Can't create template Rom"));
    EXPECT_EQ(Read("qnm.dat"), Template(200));
}

TEST_F(TestRomTest, TilesOtherThanEightByEightDoNotFitTheLayout) {
    MakeMap(2, 2);
    TileSetHeader h = Project::NewTileHeader();
    h.count = 2;
    h.width = 8;
    h.height = 16;
    project.ReplaceTiles(h, Bytes(2 * 8 * 16, 1));
    WriteFile(dir / "qnm.dat", Template(100));
    port.fileAnswers.push_back(dir / "rom.bin");
    EXPECT_FALSE(rom.TestRom());
    EXPECT_EQ(port.messages, (std::vector<Message>{kNotice, Error("Tiles must be 8x8")}));
    EXPECT_FALSE(Exists("rom.bin"));
}

TEST_F(TestRomTest, WithoutAProjectNothingHappens) {
    EXPECT_FALSE(rom.TestRom());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(port.fileRequests.empty());
}

// The disk, except that the n-th write of a kind fails with a full disk.
class FullDiskFiles : public DiskFiles {
public:
    int failTempWriteAt = 0, failPatchAt = 0, failPlaceAt = 0;
    int tempWrites = 0, patches = 0, places = 0;

    std::unique_ptr<OutFile> CreateTemp(const std::string& path) override {
        auto inner = DiskFiles::CreateTemp(path);
        if (!inner) return nullptr;
        struct Out : OutFile {
            Out(std::unique_ptr<OutFile> i, FullDiskFiles& o) : inner(std::move(i)), owner(o) {}
            bool Write(const void* d, size_t n) override {
                if (++owner.tempWrites == owner.failTempWriteAt) return owner.Full();
                return inner->Write(d, n);
            }
            bool Finish() override { return inner->Finish(); }
            const std::string& TempPath() const override { return inner->TempPath(); }
            const std::string& TargetPath() const override { return inner->TargetPath(); }
            void Keep() override { inner->Keep(); }
            std::unique_ptr<OutFile> inner;
            FullDiskFiles& owner;
        };
        return std::make_unique<Out>(std::move(inner), *this);
    }
    bool WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) override {
        if (++patches == failPatchAt) return Full();
        return DiskFiles::WriteAt(path, offset, data, n);
    }
    bool Place(OutFile& file) override {
        if (++places == failPlaceAt) return Full();
        return DiskFiles::Place(file);
    }
    bool Full() {
        NoteError(ENOSPC);
        return false;
    }
};

TEST_F(TestRomTest, AFailureAnywhereKeepsTheOldRomAndLeavesNoTemporary) {
    MakeProject(2, 2, 3);
    WriteFile(dir / "qnm.dat", Template(13100));
    const Bytes old = {1, 2, 3};
    // The copy of the template; the header and lines pointer, then the six writers' patches;
    // the rename into place.
    const struct {
        int FullDiskFiles::*at;
        int n;
        std::string message;
    } points[] = {
        {&FullDiskFiles::failTempWriteAt, 1, "Can't create file %s\nThe disk is full"},
        {&FullDiskFiles::failPatchAt, 1, "Can't open template Rom\nThe disk is full"},
        {&FullDiskFiles::failPatchAt, 2, "Can't open template Rom\nThe disk is full"},
        {&FullDiskFiles::failPatchAt, 3, "Can't create file %s\nThe disk is full"},
        {&FullDiskFiles::failPatchAt, 5, "Can't create file %s\nThe disk is full"},
        {&FullDiskFiles::failPatchAt, 8, "Can't create file %s\nThe disk is full"},
        {&FullDiskFiles::failPlaceAt, 1, "Can't create file %s\nThe disk is full"},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.message + " " + std::to_string(p.n));
        WriteFile(dir / "rom.bin", old);
        FullDiskFiles full;
        full.*(p.at) = p.n;
        TestRomBuilder builder(project, port, full);
        builder.SetTemplatePath(dir / "qnm.dat");
        port.Clear();
        port.fileAnswers.push_back(dir / "rom.bin");
        EXPECT_FALSE(builder.TestRom());
        std::string text = p.message;
        if (text.find("%s") != std::string::npos) text.replace(text.find("%s"), 2, dir / "rom.bin");
        EXPECT_EQ(port.messages, (std::vector<Message>{kNotice, Error(text)}));
        EXPECT_EQ(Read("rom.bin"), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary is left";
    }
}

TEST_F(TestRomTest, ACopyThatCannotBeMadeBlamesTheOutputNotTheTemplate) {
    MakeProject();
    WriteFile(dir / "qnm.dat", Template(200));
    port.fileAnswers.push_back(dir / "no-such-folder/rom.bin");
    EXPECT_FALSE(rom.TestRom());
    EXPECT_EQ(port.messages.back(),
              Error("Can't create file " + (dir / "no-such-folder/rom.bin") + "\nNo such file or directory"));
}

TEST_F(TestRomTest, AMapBeyondTheCartridgeIsRefusedAndNothingWritten) {
    // 32 bytes a tile and 6 bytes a cell: 700 x 1000 cells end past 4 MB, 600 x 1000 do not.
    MakeTiles(3);
    WriteFile(dir / "qnm.dat", Template(200));
    MakeMap(700, 1000);
    port.fileAnswers.push_back(dir / "rom.bin");
    EXPECT_FALSE(rom.TestRom());
    EXPECT_EQ(port.messages, (std::vector<Message>{kNotice, Error("The map doesn't fit in a 4 MB cartridge")}));
    EXPECT_FALSE(Exists("rom.bin"));
    MakeMap(600, 1000);
    port.Clear();
    port.fileAnswers.push_back(dir / "rom.bin");
    EXPECT_TRUE(rom.TestRom());
    EXPECT_LE(Read("rom.bin").size(), size_t(4) << 20);
}

// The template gives tiles the 1536 VRAM slots below its tables: a map showing a tile past
// them is refused, whichever layer shows it; a tile index past the set shows nothing and
// doesn't count.
TEST_F(TestRomTest, AMapShowingATilePastTheVramSlotsIsRefused) {
    const struct {
        uint16_t fieldB, fieldA;
        bool refused;
        const char* message;
    } cases[] = {
        {1535, 0, false, ""},
        {1536, 0, true, "The map uses tile 1536; the test ROM has room for tiles 0 to 1535"},
        {3, 1599, true, "The map uses tile 1599; the test ROM has room for tiles 0 to 1535"},
        {1700, 1600, false, ""},  // both past the 1600 tiles of the set
    };
    WriteFile(dir / "qnm.dat", Template(200));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldB);
        MakeTiles(1600);
        project.ReplaceMap(Project::NewMapHeader(3, 2), *MapGrid::Make(3, 2));
        project.Cell(2, 1).fieldB = c.fieldB;
        project.Cell(0, 1).fieldA = c.fieldA;
        std::filesystem::remove(dir / "rom.bin");
        port.Clear();
        port.fileAnswers.push_back(dir / "rom.bin");
        EXPECT_EQ(rom.TestRom(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(port.messages, (std::vector<Message>{kNotice, Error(c.message)}));
            EXPECT_FALSE(Exists("rom.bin"));
        } else {
            EXPECT_EQ(port.messages, (std::vector<Message>{kNotice}));
            EXPECT_TRUE(Exists("rom.bin"));
        }
    }
}

TEST(TestRomLayout, OffsetsOfALargeMapDoNotWrapAround) {
    // 65535 tiles and a map of 4096 x 4096 cells: past what 32 bits of offset could hold.
    const TestRomLayout l = TestRomLayoutFor(65535, uint64_t(4096) * 4096);
    EXPECT_EQ(l.fieldB, 12848u + 32u * 65535u);
    EXPECT_EQ(l.lines, 12848u + 32u * 65535u + 6ull * 4096 * 4096);
    EXPECT_EQ(l.end, l.lines + 96 + 65536);
}

}  // namespace
}  // namespace qnm::test

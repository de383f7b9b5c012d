/*
 * Drives the editor's New, Load, Save and Save As against files in the test's own directory and
 * compares the bytes, the stores in memory, the title and the messages. The port plays the person:
 * answers are queued before a call, and its requests and messages are read after it. Later tests
 * make one chosen file operation fail through the fixture's files object and then load again to
 * see which version survived. Port, files and open project carry over from one round of a loop to
 * the next, so the rounds reset what they depend on.
 */
#include <gtest/gtest.h>

#include "document/history/map_edits.h"
#include "document_fixture.h"
#include "platform/bytes.h"
#include "project_compare.h"

namespace qnm::test {
namespace {

using ProjectFilesTest = DocumentTest;

TEST_F(ProjectFilesTest, NewProjectSavedAtOnceWritesTheFourFiles) {
    NewThroughMenu(4, 3);
    ASSERT_TRUE(SaveAs(dir / "level1"));
    EXPECT_EQ(editor.Title(), "QNM - level1");
    EXPECT_EQ(project().mapName, dir / "level1");
    // A 20-byte header, then 4 x 3 = 12 cells of 16 bytes.
    EXPECT_EQ(Read("level1.qnm").size(), 20u + 16 * 12);
    // A 780-byte header, then three tiles of 8 x 8 pixels at one byte a pixel.
    EXPECT_EQ(Read("level1.qnt").size(), 780u + 3 * 64);
    const Bytes objects = Read("level1.qno");
    ASSERT_EQ(objects.size(), 16u + 738);
    // The object count is a little-endian 16-bit number at offset 6. The groups file below has its
    // count in the same place, and with no groups it is the bare 16-byte header.
    EXPECT_EQ(GetLE16(&objects[6]), 3u);
    const Bytes groups = Read("level1.qng");
    EXPECT_EQ(groups, (Bytes{'Q', 'N', 'G', 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(editor.CommandEnabled(kCmdSave));
    // The save dialog as the person saw it.
    ASSERT_EQ(port.fileRequests.size(), 2u);  // the tile file, then the save
    const FileRequest& save = port.fileRequests[1];
    // fileRequestWasSave runs parallel to fileRequests: the same index tells whether that request
    // was a save dialog.
    EXPECT_TRUE(port.fileRequestWasSave[1]);
    EXPECT_EQ(save.title, "Save as...");
    // A new project proposes a plain name, never its placeholder "<noname>".
    EXPECT_EQ(save.initialPath, "map.qnm");
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(save.defaultExtension, "qnm");
    EXPECT_EQ(save.filters, (std::vector<std::pair<std::string, std::string>>{{"QNM file(*.qnm)", "*.qnm"}}));
}

TEST_F(ProjectFilesTest, WhateverExtensionIsChosenTheFourSuffixesFollowTheStem) {
    NewProject(2, 2);
    // The chosen .bin is dropped and not kept in front of the four suffixes: world.bin gives
    // world.qnm and not world.bin.qnm.
    port.fileAnswers.push_back(dir / "world.bin");
    ASSERT_TRUE(editor.projectFiles.SaveAs());
    EXPECT_EQ(editor.Title(), "QNM - world");
    for (const char* ext : {".qnm", ".qnt", ".qno", ".qng"}) EXPECT_TRUE(FileExists(dir / (std::string("world") + ext)));
}

TEST_F(ProjectFilesTest, CancelledSaveAsChangesNothing) {
    NewThroughMenu(2, 2);
    // No answer is queued for the dialog, which stands for the person cancelling it.
    EXPECT_FALSE(editor.projectFiles.SaveAs());
    EXPECT_EQ(project().mapName, "<noname>");
    EXPECT_FALSE(project().hasFiles);
    // Neither the placeholder name nor the name the dialog proposed may have been written.
    EXPECT_FALSE(FileExists(dir / "<noname>.qnm"));
    EXPECT_FALSE(FileExists(dir / "map.qnm"));
}

TEST_F(ProjectFilesTest, SaveWithoutAProjectDoesNothing) {
    EXPECT_FALSE(editor.projectFiles.Save());
    EXPECT_FALSE(editor.projectFiles.SaveAs());
    // Without a project, Save As has to return before it opens a dialog, not after asking for a
    // name.
    EXPECT_TRUE(port.fileRequests.empty());
    EXPECT_TRUE(port.messages.empty());
}

// A project whose every file has reserved bytes and odd values in it.
void WriteRichProject(DocumentTest& t, const std::string& stem) {
    // A 20-byte header for 2 x 1 cells, with values other than zero in bytes 4, 6, 7 and 16 to 19.
    // A load and a save have to carry them through.
    Bytes map = {'Q', 'N', 'M', 0, 7, 3, 0xAA, 0xBB, 2, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4};
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 16; ++i) map.push_back(uint8_t(c * 16 + i + 1));  // tile index 0x0201: beyond the set
    Bytes tiles = QntFile(2);
    tiles[4] = 9;
    Bytes objects = {'Q', 'N', 'O', 0, 0, 3, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Each object starts with BM and its own size in 32 bits at offset 2. The sizes must add up to
    // the block, because the next object is found by stepping over this one.
    for (uint32_t size : {10u, 14u}) {
        Bytes e(size, uint8_t(size));
        e[0] = 'B';
        e[1] = 'M';
        PutLE32(&e[2], size);
        objects.insert(objects.end(), e.begin(), e.end());
    }
    Bytes groups = {'Q', 'N', 'G', 0, 0, 3, 2, 0, 9, 9, 9, 9, 9, 9, 9, 9};
    // Two records of 8 bytes, for groups of 2 x 1 and 1 x 1 cells. That makes three cells, which
    // the loop below writes at 8 bytes each.
    const uint8_t records[] = {2, 0, 1, 0, 0xDE, 0xAD, 0, 0, 1, 0, 1, 0, 0, 0, 0xBE, 0xEF};
    groups.insert(groups.end(), records, records + sizeof records);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 8; ++i) groups.push_back(uint8_t(0x40 + c * 8 + i));
    t.Write(stem + ".qnm", map);
    t.Write(stem + ".qnt", tiles);
    t.Write(stem + ".qno", objects);
    t.Write(stem + ".qng", groups);
}

TEST_F(ProjectFilesTest, LoadedProjectSavedAgainIsByteIdentical) {
    WriteRichProject(*this, "rich");
    // Taken before the load, because the save further down goes to the same four paths.
    const Bytes files[] = {Read("rich.qnm"), Read("rich.qnt"), Read("rich.qno"), Read("rich.qng")};
    ASSERT_TRUE(Load(dir / "rich"));
    EXPECT_TRUE(port.messages.empty()) << port.messages[0];
    EXPECT_EQ(editor.Title(), "QNM - rich");
    // The first cell's bytes 1 and 2 read as little-endian 0x0201. The set has two tiles, yet the
    // index is kept and not clamped to them.
    EXPECT_EQ(project().Cell(0, 0).fieldB, 0x0201);
    EXPECT_EQ(project().objects.Count(), 2u);
    EXPECT_EQ(project().groupSubData.size(), 3u);
    for (int id : {kCmdSave, kCmdSaveAs, kCmdExportBinary, kCmdTestRom}) EXPECT_TRUE(editor.CommandEnabled(id)) << id;
    EXPECT_TRUE(editor.MenuEnabled(kMenuTools));
    EXPECT_TRUE(editor.MenuEnabled(kMenuOptions));
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_EQ(Read("rich.qnm"), files[0]);
    EXPECT_EQ(Read("rich.qnt"), files[1]);
    EXPECT_EQ(Read("rich.qno"), files[2]);
    EXPECT_EQ(Read("rich.qng"), files[3]);
    EXPECT_EQ(port.fileRequests[0].title, "Load Quenmark Map");
    EXPECT_TRUE(port.fileRequests[0].mustExist);
    EXPECT_FALSE(port.fileRequestWasSave[0]);
}

TEST_F(ProjectFilesTest, MissingObjectsFileEmptiesThatStoreAndTheLoadCompletes) {
    WriteRichProject(*this, "p");
    std::filesystem::remove(dir / "p.qno");
    ASSERT_TRUE(Load(dir / "p"));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], (Message{"File " + (dir / "p.qno") + " not found", "Error", Icon::Error}));
    EXPECT_EQ(project().objects.Count(), 0u);
    // An emptied store still has a valid header. That lets the next save write a proper objects
    // file, which is the 16-byte header alone.
    EXPECT_TRUE(project().objects.Header().magic.Matches("QNO"));
    EXPECT_TRUE(project().objects.Block().empty());
    EXPECT_TRUE(editor.CommandEnabled(kCmdSave));
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_EQ(Read("p.qno").size(), 16u);
}

TEST_F(ProjectFilesTest, GroupsFileWithCountZeroIgnoresWhatFollows) {
    WriteRichProject(*this, "p");
    Bytes g = Read("p.qng");
    // Only the low byte of the count is cleared, as the high byte is 0 already. The two records
    // and three cells stay in the file, and their presence must not count as damage.
    g[6] = 0;
    Write("p.qng", g);
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(project().groupHeader.count, 0u);
    EXPECT_TRUE(project().groupData.empty());
    EXPECT_TRUE(project().groupSubData.empty());
}

TEST_F(ProjectFilesTest, ShortMapFileLoadsWithTheMissingCellsZero) {
    // The header announces 3 x 2 cells. One whole cell and 3 bytes of the next follow.
    Bytes map = {'Q', 'N', 'M', 0, 0, 3, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    Bytes cell(16, 0x11);
    map.insert(map.end(), cell.begin(), cell.end());
    map.insert(map.end(), {5, 0, 6});  // part of the second cell
    Write("s.qnm", map);
    Write("s.qnt", QntFile(1));
    WriteRichProject(*this, "other");
    // The objects and groups files are complete copies, so the one message expected can only come
    // from the map.
    std::filesystem::copy(dir / "other.qno", dir / "s.qno");
    std::filesystem::copy(dir / "other.qng", dir / "s.qng");
    ASSERT_TRUE(Load(dir / "s"));
    // 6 cells of 16 bytes were announced, 19 bytes are there.
    EXPECT_EQ(port.messages, (std::vector<Message>{{dir / "s.qnm" + "\nThe file ends 77 bytes early; the missing part is empty.",
                                                    "Warning", Icon::Warning}}));
    // What was read is not what the file holds: the project is to be saved.
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_EQ(editor.Title(), "QNM - s *");
    ASSERT_EQ(project().mapData.size(), 6u);
    EXPECT_EQ(project().Cell(0, 0).fieldB, 0x1111);
    // Bytes 5, 0 give the first field. The lone 6 is the low byte of the second, whose missing
    // high byte counts as 0, so the cut field reads 6.
    EXPECT_EQ(project().Cell(1, 0), (MapCell{5, 6, 0, 0, 0, 0}));
    for (size_t i = 2; i < 6; ++i) EXPECT_EQ(project().mapData[i], MapCell{});
}

struct BadFile {
    const char* name;
    const char* file;        // which of the four files is broken
    Bytes bytes;
    std::string message;     // with %s for the broken file's path
    bool projectOpens;       // objects and groups failures still open the project
};

// Fills in the first %s only. A text without one, such as the allocation message, comes back as it
// is.
std::string Replace(std::string s, const std::string& path) {
    auto at = s.find("%s");
    if (at != std::string::npos) s.replace(at, 2, path);
    return s;
}

// Gives the 20-byte header alone, with width at offset 8 and height at 12. Unless a case adds
// cells, the file is far shorter than it announces.
Bytes MapHeaderBytes(uint32_t w, uint32_t h) {
    Bytes b = {'Q', 'N', 'M', 0, 0, 3, 0, 0};
    b.resize(20);
    PutLE32(&b[8], w);
    PutLE32(&b[12], h);
    return b;
}

TEST_F(ProjectFilesTest, BrokenFilesGiveTheirMessageAndNeverCrash) {
    // Count, width and height are all 65535, which announces about 281 million million bytes, a
    // product far beyond 32 bits.
    Bytes hugeTiles = QntFile(0);
    PutLE16(&hugeTiles[6], 65535);
    PutLE16(&hugeTiles[8], 65535);
    PutLE16(&hugeTiles[10], 65535);
    // Announces 200 groups, so 1600 bytes of records, and has 4 of them.
    Bytes shortGroups = {'Q', 'N', 'G', 0, 0, 3, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    // One complete record of 100 x 100 cells, which would need 80000 bytes. Only 3 follow, so here
    // the records are whole and the cells are what is missing.
    Bytes thinCells = {'Q', 'N', 'G', 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 0, 0, 0, 0, 1, 2, 3};
    // The first object is sound at 10 bytes. The second announces 200 where 6 are left, so the
    // error shows only once the walk has taken a step.
    Bytes walkPast = {'Q', 'N', 'O', 0, 0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'B', 'M', 10, 0, 0, 0, 0, 0, 0, 0,
                      'B', 'M', 200, 0, 0, 0};
    // A size of zero would leave a walk from object to object standing on the same one.
    Bytes zeroSize = {'Q', 'N', 'O', 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'B', 'M', 0, 0, 0, 0};
    // 8192 x 4096 cells are 512 MiB; the file holds a sixteenth of them, so it is not refused
    // as damaged before the allocation is.
    Bytes bigMap = MapHeaderBytes(8192, 4096);
    bigMap.resize(20 + (size_t(512) << 20) / 16);
    // Zero cells across need no data, so a check of the file's length alone would let this map
    // through. The bytes added after the header make sure it is the width that is refused.
    Bytes mapWithoutWidth = MapHeaderBytes(0, 28);
    mapWithoutWidth.resize(20 + 16 * 40 * 28);
    // In the overflow case 0xFFFFFFFF times itself is 1 in 32 bits, so a product that wraps would
    // pass for a map of a single cell.
    const std::vector<BadFile> cases = {
        {"magic without NUL", "qnm", Bytes{'Q', 'N', 'M', 'X', 0, 3, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
         "%s\nInvalid File", false},
        {"header cut short", "qnm", Bytes{'Q', 'N', 'M', 0, 0, 3, 0, 0}, "%s\nInvalid File", false},
        {"empty map file", "qnm", Bytes{}, "%s\nInvalid File", false},
        {"map block over 256 MiB", "qnm", bigMap, "Can't allocate 536870912", false},
        {"65535 x 65535 map on a small file", "qnm", MapHeaderBytes(65535, 65535), "%s\nInvalid File", false},
        {"map of 0 x 0", "qnm", MapHeaderBytes(0, 0), "%s\nInvalid File", false},
        {"map of 0 cells across", "qnm", mapWithoutWidth, "%s\nInvalid File", false},
        {"map size product overflows", "qnm", MapHeaderBytes(0xFFFFFFFF, 0xFFFFFFFF), "%s\nInvalid File", false},
        {"65535 tiles of 65535 x 65535 on a small file", "qnt", hugeTiles, "%s\nInvalid File", false},
        {"tile magic", "qnt", Bytes(780, 'Q'), "%s\nInvalid File", false},
        {"groups shorter than their records", "qng", shortGroups, "%s\nInvalid File", true},
        {"group cells the block cannot hold", "qng", thinCells, "%s\nInvalid File", true},
        {"object sizes walk past the end", "qno", walkPast, "%s\nInvalid File", true},
        {"object of size zero", "qno", zeroSize, "%s\nInvalid File", true},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // All four files are written sound again before one is broken, so that a round shows only
        // its own damage.
        WriteRichProject(*this, "bad");
        const std::string path = dir / (std::string("bad.") + c.file);
        WriteFile(path, c.bytes);
        port.Clear();
        // A refused load keeps the project that is open, so one left over from the round before
        // would make IsOpen true where false is expected.
        project().Close();
        EXPECT_EQ(Load(dir / "bad"), c.projectOpens);
        ASSERT_EQ(port.messages.size(), 1u);
        // A broken objects or groups file is kept by the next save, and the message says where.
        const std::string kept = c.projectOpens ? "\nThe next save keeps it as " + path + ".damaged" : "";
        EXPECT_EQ(port.messages[0], (Message{Replace(c.message, path) + kept, "Error", Icon::Error}));
        EXPECT_EQ(project().IsOpen(), c.projectOpens);
        if (c.projectOpens) {
            // The broken store is empty and valid; the others loaded.
            EXPECT_EQ(project().mapData.size(), 2u);
            // Only the store whose file was broken is looked at for emptiness; the map, checked
            // above, must have loaded in both cases.
            if (std::string(c.file) == "qng") {
                EXPECT_EQ(project().groupHeader.count, 0u);
            } else {
                EXPECT_EQ(project().objects.Count(), 0u);
            }
        }
    }
}

TEST_F(ProjectFilesTest, FailedMapOrTileFileKeepsTheOpenProjectItsNameAndTitle) {
    NewProject(5, 4);
    // Marks the open project, so that a cell taken from the other project or reset on the way
    // shows.
    project().Cell(1, 1).fieldA = 7;
    ASSERT_TRUE(SaveAs(dir / "open"));
    WriteRichProject(*this, "next");
    for (const char* broken : {"next.qnm", "next.qnt"}) {
        SCOPED_TRACE(broken);
        // Put back at the end of the round. Otherwise the tile file's round would still stop at
        // the broken map file.
        const Bytes keep = Read(broken);
        Write(broken, Bytes{'b', 'a', 'd'});
        port.Clear();
        EXPECT_FALSE(Load(dir / "next"));
        EXPECT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(project().mapName, dir / "open");
        EXPECT_EQ(editor.Title(), "QNM - open");
        EXPECT_EQ(project().mapHeader().width, 5u);
        EXPECT_EQ(project().Cell(1, 1).fieldA, 7);
        // The new project has 3 objects and next has 2, so this also shows that the later stores
        // were not replaced.
        EXPECT_EQ(project().objects.Count(), 3u);
        Write(broken, keep);
    }
    // A missing map file names that file.
    port.Clear();
    EXPECT_FALSE(Load(dir / "absent"));
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"File " + (dir / "absent.qnm") + " not found"}));
}

TEST_F(ProjectFilesTest, SaveFailingAtAnyStepLeavesTheWholeOldOrTheWholeNewProject) {
    // A project with every block present, so each write of a save can fail, then a change in
    // each of its four stores, so that any mix of old and new files would show.
    WriteRichProject(*this, "p");
    const char* ext[] = {".qnm", ".qnt", ".qno", ".qng"};
    Bytes before[4];
    for (int i = 0; i < 4; ++i) before[i] = Read(std::string("p") + ext[i]);
    ASSERT_TRUE(Load(dir / "p"));
    const Project oldStores = project();
    MapEdits(project(), editor.history).PutTile(0, 0, Layer::FieldB, 2, 0);
    // Flips bits in a single pixel, so the tile store differs while its header stays the same.
    project().tileData[5] ^= 0x40;
    Bytes objects = project().objects.Block();
    // Byte 7 lies in the first object, beyond its BM and its size in bytes 2 to 5. The block
    // therefore still divides into the same two objects.
    objects[7] ^= 0x01;
    project().ReplaceObjects(project().objects.Header(), objects);
    MapEdits(project(), editor.history).SetGroupCell(1, 0, 0, 9, 0);
    const Project newStores = project();
    // The four files and nothing else: a journal or temporary file left behind makes the list
    // differ.
    const std::vector<std::string> tidy = {"p.qng", "p.qnm", "p.qno", "p.qnt"};

    const std::string create[] = {"Can't create map file %s.qnm", "Can't create tile file %s.qnt",
                                  "Can't create objects file %s.qno", "Can't create groups file %s.qng"};
    // In the order of the writes: header and data for map, tiles and objects, then header, records
    // and cells for groups. The position in the list is the number of the write that fails.
    const std::string writes[] = {"Can't write header",        "Can't write map data",     "Can't write tile header",
                                  "Can't write tile data",     "Can't write object header", "Can't write object data",
                                  "Can't write groups header", "Can't write groups data",  "Can't write groups sub-data"};
    const struct {
        const char* step;
        // Names the counter in FailingFiles that this step sets, so that one loop body serves all
        // seven kinds of failure.
        int FailingFiles::*at;
        std::vector<std::string> messages;  // one per point, "" for none
        // The written journal is the turning point. A failure up to and including its writing
        // leaves the old project; after it a load ends with the new one, even where a failed
        // rename made the save report an error.
        bool newWins;
    } steps[] = {
        {"journal lock", &FailingFiles::failLockAt, {create[0]}, false},
        {"create", &FailingFiles::failCreateAt, {create[0], create[1], create[2], create[3]}, false},
        {"write", &FailingFiles::failWriteAt, {std::begin(writes), std::end(writes)}, false},
        {"flush", &FailingFiles::failFinishAt, {create[0], create[1], create[2], create[3]}, false},
        {"journal write", &FailingFiles::failStoreAt, {"Can't create file %s.qnj"}, false},
        {"rename", &FailingFiles::failPlaceAt, {create[0], create[1], create[2], create[3]}, true},
        {"journal removal", &FailingFiles::failRemoveAt, {""}, true},
    };
    for (const auto& step : steps)
        for (size_t n = 1; n <= step.messages.size(); ++n) {
            SCOPED_TRACE(testing::Message() << step.step << " " << n);
            // Also clears away what the round before left, so that the old project put back next
            // is all a load can find.
            for (const std::string& name : Names(dir)) std::filesystem::remove(dir / name);
            for (int i = 0; i < 4; ++i) WriteFile(dir / (std::string("p") + ext[i]), before[i]);
            files = FailingFiles{};
            // Counters start from 1: with n = 3 in the create step the first two files are created
            // and the objects file fails.
            files.*(step.at) = int(n);
            port.Clear();
            // The last round's save left it clean: two steps that end where they began make it
            // modified again with the same stores.
            MapEdits(project(), editor.history).PutTile(0, 0, Layer::FieldB, 3, 0);
            MapEdits(project(), editor.history).PutTile(0, 0, Layer::FieldB, 2, 0);
            const std::string& message = step.messages[n - 1];
            // The files were put back by hand, which a Save takes for another program's change
            // and refuses: Save As writes the same four files the same way, and says the same.
            EXPECT_EQ(SaveAs(dir / "p"), message.empty());
            if (message.empty()) {
                EXPECT_TRUE(port.messages.empty());
            } else {
                EXPECT_EQ(port.Texts(), (std::vector<std::string>{Replace(message, dir / "p") + "\nThe disk is full"}));
                // The save reported failure, so the work still counts as unsaved, even in the
                // rename rounds where a load will find the new version.
                EXPECT_TRUE(project().modified.IsModified());
            }
            // Whatever the failure left, a load gives one whole version.
            const Project loaded = LoadFresh(dir / "p");
            // CompareStores gives an empty text when the stores are equal. A mixture of old and
            // new files would differ from both versions, since all four stores were changed.
            EXPECT_EQ(CompareStores(loaded, step.newWins ? newStores : oldStores), "");
            // The load finished or tidied everything; the next save leaves nothing behind.
            EXPECT_EQ(Names(dir), tidy);
            // With the failure switched off the same save has to succeed, which shows that the
            // failed one left nothing that blocks it.
            files = FailingFiles{};
            ASSERT_TRUE(SaveAs(dir / "p"));
            EXPECT_EQ(Names(dir), tidy);
        }
}

TEST_F(ProjectFilesTest, LoadFailingAtAnyOpenOrReadOfMapOrTilesLeavesTheOpenProjectUnchanged) {
    NewProject(5, 4);
    ASSERT_TRUE(SaveAs(dir / "open"));
    WriteRichProject(*this, "next");
    // The map and tile files are opened first (opens 1 and 2) and each read twice, header and
    // block (reads 1 to 4).
    const struct {
        bool open;
        int n;
        std::string message;
    } points[] = {
        {true, 1, "File %s.qnm not found"},     {true, 2, "File %s.qnt not found"},
        {false, 1, "%s.qnm\nInvalid File"},    {false, 2, "Can't read file %s.qnm"},
        {false, 3, "%s.qnt\nInvalid File"},    {false, 4, "Can't read file %s.qnt"},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.message);
        // A new FailingFiles forgets the last round's setting; the next line then sets either the
        // open or the read counter, as the point asks.
        files = FailingFiles{};
        (p.open ? files.failOpenAt : files.failReadAt) = p.n;
        port.Clear();
        EXPECT_FALSE(Load(dir / "next"));
        EXPECT_EQ(port.Texts(), (std::vector<std::string>{Replace(p.message, dir / "next")}));
        EXPECT_EQ(project().mapName, dir / "open");
        EXPECT_EQ(editor.Title(), "QNM - open");
        // The project next is 2 cells wide with 2 tiles and 2 objects, so anything taken over from
        // it before the failure would differ from the 5, 3 and 3 here.
        EXPECT_EQ(project().mapHeader().width, 5u);
        EXPECT_EQ(project().tileHeader.count, 3u);
        EXPECT_EQ(project().objects.Count(), 3u);
    }
}

TEST_F(ProjectFilesTest, ObjectsOrGroupsFileFailingAtAnyReadEmptiesOnlyThatStore) {
    WriteRichProject(*this, "next");
    // After the map and tile files (reads 1 to 4): the objects header and block (5, 6), then the
    // groups header, records and cells (7, 8, 9).
    const struct {
        int read;
        std::string message;
        bool objectsEmpty;
    } points[] = {
        {5, "%s.qno\nInvalid File", true},    {6, "Can't read file %s.qno", true},
        {7, "%s.qng\nInvalid File", false},   {8, "Can't read file %s.qng", false},
        {9, "Can't read file %s.qng", false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.read);
        files = FailingFiles{};
        files.failReadAt = p.read;
        port.Clear();
        // The round before left its project modified, and a load over it would ask about losing
        // changes. Closing it keeps that question out of the messages compared below.
        project().Close();
        EXPECT_TRUE(Load(dir / "next"));
        const std::string file = dir / (p.objectsEmpty ? "next.qno" : "next.qng");
        EXPECT_EQ(port.Texts(), (std::vector<std::string>{Replace(p.message, dir / "next") +
                                                          "\nThe next save keeps it as " + file + ".damaged"}));
        // The star marks the project as modified: one store was emptied, so what is in memory is
        // no longer what the files hold.
        EXPECT_EQ(editor.Title(), "QNM - next *");
        EXPECT_EQ(project().mapData.size(), 2u);
        EXPECT_EQ(project().objects.Count(), p.objectsEmpty ? 0u : 2u);
        EXPECT_EQ(project().objects.Block().empty(), p.objectsEmpty);
        // The two stores fail apart from each other: with the objects file unreadable both groups
        // still load, and the other way round both objects do.
        EXPECT_EQ(project().groupHeader.count, p.objectsEmpty ? 2u : 0u);
        EXPECT_EQ(project().groupSubData.empty(), !p.objectsEmpty);
    }
}

}  // namespace
}  // namespace qnm::test

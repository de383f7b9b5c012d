// The project's files on disk without a window: what a load tells the person, and in which
// order, and what a refused or failed load leaves.

#include "document/io/project_disk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/history/history.h"
#include "fake_port.h"
#include "fixtures.h"
#include "project_io.h"

namespace qnm::test {
namespace {

// A project of w x h cells on three tiles, saved as stem; its tile file then cut short by `cut`
// bytes, which a load reads as palette index 0 after its warning.
void WriteProject(const std::string& stem, uint32_t w, uint32_t h, uint64_t cut = 0) {
    Project p;
    p.ReplaceMap(Project::NewMapHeader(w, h), *MapGrid::Make(w, h));
    TileSetHeader tiles = Project::NewTileHeader();
    tiles.count = 3;
    tiles.width = tiles.height = 8;
    p.ReplaceTiles(tiles, std::vector<uint8_t>(3 * 64, 1));
    ASSERT_TRUE(SaveProject(p, stem));
    std::filesystem::resize_file(stem + ".qnt", std::filesystem::file_size(stem + ".qnt") - cut);
}

class ProjectDiskTest : public ::testing::Test {
public:
    ProjectDiskTest() { project.modified.Follow(&history); }
    ~ProjectDiskTest() override { project.modified.Follow(nullptr); }

    TempDir dir;
    FakePort person;
    DiskFiles files;
    Project project;
    History history{project};
    ProjectDisk disk{project, person, files};
};

TEST_F(ProjectDiskTest, ALoadTellsWhatTheReadsFoundThenAsksAboutUnsavedWorkAndNoKeepsTheOpenProject) {
    WriteProject(dir / "open", 4, 3, 64);
    WriteProject(dir / "next", 5, 2, 10);
    // A short tile file is not read whole: the open project is modified.
    ASSERT_TRUE(disk.Load(dir / "open", "open"));
    ASSERT_TRUE(project.modified.IsModified());
    person.messages.clear();

    const Message warning{(dir / "next.qnt") + "\nThe file ends 10 bytes early; the missing part is empty.", "Warning",
                          Icon::Warning};
    const Message question{"Close current map and lose changes ?", "Warning", Icon::Question, Buttons::YesNo};
    EXPECT_FALSE(disk.Load(dir / "next", "next"));
    EXPECT_EQ(person.messages, (std::vector<Message>{warning, question}));
    EXPECT_EQ(project.mapName, dir / "open");
    EXPECT_EQ(project.mapHeader().width, 4u);

    person.messages.clear();
    person.answers.push_back(Answer::Yes);
    EXPECT_TRUE(disk.Load(dir / "next", "next"));
    EXPECT_EQ(person.messages, (std::vector<Message>{warning, question}));
    EXPECT_EQ(project.mapName, dir / "next");
    EXPECT_EQ(project.titleName, "next");
    EXPECT_EQ(project.mapHeader().width, 5u);
    EXPECT_TRUE(project.modified.IsModified());
}

TEST_F(ProjectDiskTest, AFailedReadAsksNothingAndASaveAsThatFailedKeepsTheName) {
    WriteProject(dir / "open", 4, 3, 64);
    ASSERT_TRUE(disk.Load(dir / "open", "open"));
    person.messages.clear();
    // The map file is missing: the load ends at its message, before any question.
    EXPECT_FALSE(disk.Load(dir / "missing", "missing"));
    EXPECT_EQ(person.messages,
              (std::vector<Message>{{"File " + (dir / "missing.qnm") + " not found", "Error", Icon::Error}}));
    // A folder that does not exist takes no files: the project keeps its name and stays modified.
    EXPECT_FALSE(disk.SaveAs(dir / "nofolder/x", "x"));
    EXPECT_EQ(project.mapName, dir / "open");
    EXPECT_TRUE(project.modified.IsModified());
    EXPECT_TRUE(disk.SaveAs(dir / "saved", "saved"));
    EXPECT_EQ(project.mapName, dir / "saved");
    EXPECT_EQ(project.titleName, "saved");
    EXPECT_FALSE(project.modified.IsModified());
}

TEST_F(ProjectDiskTest, ALoadThatCountsTheCellsTellsWhatALoadTellsAndKeepsNone) {
    // A 300 x 7 map with a cell of its own in each place, cut short in the middle of a cell
    // (and a short tile file), read both ways.
    Project p;
    p.ReplaceMap(Project::NewMapHeader(300, 7), *MapGrid::Make(300, 7));
    for (size_t i = 0; i < p.mapData.size(); ++i) p.mapData[i] = MapCell{uint16_t(i), uint16_t(i * 3), 0, 0, 0, 0};
    TileSetHeader tiles = Project::NewTileHeader();
    tiles.count = 3;
    tiles.width = tiles.height = 8;
    p.ReplaceTiles(tiles, std::vector<uint8_t>(3 * 64, 1));
    ASSERT_TRUE(SaveProject(p, dir / "p"));
    const uint64_t cut = 100 * MapCell::kSize + 5;
    std::filesystem::resize_file(dir / "p.qnm", std::filesystem::file_size(dir / "p.qnm") - cut);
    std::filesystem::resize_file(dir / "p.qnt", std::filesystem::file_size(dir / "p.qnt") - 9);

    ASSERT_TRUE(disk.Load(dir / "p", "p"));
    const std::vector<Message> told = person.messages;
    const MapGrid whole = project.mapData;
    person.messages.clear();
    person.answers.push_back(Answer::Yes);  // the short files left it modified
    std::vector<MapCell> counted;
    MapHeader size;
    ASSERT_TRUE(disk.LoadCounting(
        dir / "p", "p",
        [&](const uint8_t* bytes, size_t n) {
            for (size_t i = 0; i < n; ++i) counted.emplace_back().Read(bytes + i * MapCell::kSize);
        },
        size));
    std::vector<Message> expected = told;
    expected.push_back({"Close current map and lose changes ?", "Warning", Icon::Question, Buttons::YesNo});
    EXPECT_EQ(person.messages, expected);
    EXPECT_EQ(size.width, 300u);
    EXPECT_EQ(size.height, 7u);
    EXPECT_TRUE(project.mapData.empty());
    EXPECT_EQ(project.tileHeader.count, 3u);
    // Every cell the file holds, the cut one completed with zeros as the load completes it.
    ASSERT_EQ(counted.size(), whole.size() - 100);
    for (size_t i = 0; i < counted.size(); ++i) ASSERT_EQ(counted[i], whole[i]) << i;
    for (size_t i = counted.size(); i < whole.size(); ++i) ASSERT_EQ(whole[i], MapCell{}) << i;
}

}  // namespace
}  // namespace qnm::test

// The example game in game/: built with Debian's m68k gcc against quenmark-cli export-game's C
// header and data, booted in mednafen, its screen must equal the console render of the map it
// was exported from, pixel for pixel: from its name tables, and from the block maps of an
// export of two maps that share one tile set.
#include "emulator_fixture.h"

namespace qnm::test {
namespace {

using std::chrono::milliseconds;

class GameTest : public EmulatorTest {
protected:
    // Saves made, exports it with export-game (--format gcc and the given options) as level.h
    // and builds the game against it; the ROM's path, or "" after a failure. project is the
    // project read back from the files the export was made from.
    std::string BuildGame(const Project& made, const std::vector<std::string>& options,
                          std::optional<Project>& project) {
        std::vector<std::optional<Project>> projects;
        const std::string rom = BuildShared({{"map", &made}}, options, "", projects);
        project = std::move(projects.at(0));
        return rom;
    }

    // The same for several maps saved under the given names and exported together, the game
    // built to show the one called show ("" for an export of one map).
    std::string BuildShared(const std::vector<std::pair<std::string, const Project*>>& maps,
                            const std::vector<std::string>& options, const std::string& show,
                            std::vector<std::optional<Project>>& projects) {
        const std::string exportDir = dir / "export", rom = dir / ("game" + show + ".bin");
        std::filesystem::create_directories(exportDir);
        std::vector<std::string> exportArgs = {QNM_CLI, "export-game"};
        projects.clear();
        for (const auto& [name, made] : maps) {
            const std::string stem = dir / name;
            if (!SaveProject(*made, stem)) {
                ADD_FAILURE() << "cannot save the project";
                return "";
            }
            projects.push_back(LoadProject(stem));
            exportArgs.push_back(stem);
        }
        exportArgs.insert(exportArgs.end(), {"--out", exportDir + "/level.h", "--format", "gcc"});
        exportArgs.insert(exportArgs.end(), options.begin(), options.end());
        const std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
        if (RunProgram(exportArgs, env, dir / "export.log", milliseconds(60000)) != std::optional<int>(0)) {
            ADD_FAILURE() << "export-game failed:\n" << ReadText(dir / "export.log");
            return "";
        }
        std::vector<std::string> make = {"make",
                                               "-s",
                                               "-C",
                                               std::string(QNM_SOURCE_DIR) + "/game",
                                               "MAP=" + exportDir,
                                               "OUT=" + rom,
                                               "BUILD=" + (dir / ("build" + show))};
        if (!show.empty()) make.push_back("SHOW=" + show);
        if (RunProgram(make, env, dir / "make.log", milliseconds(120000)) != std::optional<int>(0)) {
            ADD_FAILURE() << "the game did not build:\n" << ReadText(dir / "make.log");
            return "";
        }
        return rom;
    }

    // A 45 x 30 map (wider and taller than the screen, narrower than the planes) using every
    // palette line, priority on both layers, every flip and tiles the dedupe shares.
    static Project GameProject() {
        Project made = MakeTestProject(45, 30, 40);
        UseEveryLineAndPriority(made, false);
        AddMirroredTiles(made);
        return made;
    }

    // A second map over made's tile set: made mirrored left-right (each cell's flips toggled),
    // three columns narrower, so its blocks are made's mirrored and moved by a cell.
    static Project SecondMap(const Project& made) {
        Project second = MakeTestProject(42, 30, 40);
        UseEveryLineAndPriority(second, false);
        AddMirroredTiles(second);
        const uint32_t w = made.mapData.Width();
        for (uint32_t y = 0; y < 30; ++y)
            for (uint32_t x = 0; x < 42; ++x) {
                MapCell c = made.mapData.At(w - 1 - x, y);
                c.prop = uint16_t(c.prop ^ (kFlipH | kFlipH << 8));
                second.Cell(x, y) = c;
            }
        return second;
    }
};

TEST_F(GameTest, TheExampleGameShowsTheMapAsTheConsoleRender) {
    std::optional<Project> project;
    const std::string rom = BuildGame(GameProject(), {"--tile-base", "300"}, project);
    ASSERT_FALSE(rom.empty());
    ASSERT_TRUE(project);
    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *project, 0, 0, "game");
}

TEST_F(GameTest, NameTablesInColumnsShowTheSameMap) {
    std::optional<Project> project;
    const std::string rom =
        BuildGame(GameProject(), {"--tile-base", "1000", "--order", "columns", "--no-vram-dedupe"}, project);
    ASSERT_FALSE(rom.empty());
    ASSERT_TRUE(project);
    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *project, 0, 0, "game-columns");
}

TEST_F(GameTest, BlocksOf4By4WithFlipsShowTheSameMap) {
    std::optional<Project> project;
    const std::string rom =
        BuildGame(GameProject(), {"--blocks", "4", "--block-flips", "--tile-base", "700"}, project);
    ASSERT_FALSE(rom.empty());
    ASSERT_TRUE(project);
    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *project, 0, 0, "game-blocks-4");
}

TEST_F(GameTest, TwoMapsSharingOneTileSetShowTheFirstFromItsBlockMap) {
    const Project first = GameProject(), second = SecondMap(first);
    ASSERT_EQ(first.tileData, second.tileData);
    std::vector<std::optional<Project>> projects;
    const std::string rom =
        BuildShared({{"act1", &first}, {"act2", &second}}, {"--blocks", "2", "--tile-base", "300"}, "act1", projects);
    ASSERT_FALSE(rom.empty());
    ASSERT_TRUE(projects.at(0));
    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *projects[0], 0, 0, "game-blocks-act1");
}

TEST_F(GameTest, TheSecondMapOfTheSharedTileSetShowsFromItsMirroredBlocksInColumns) {
    const Project first = GameProject(), second = SecondMap(first);
    std::vector<std::optional<Project>> projects;
    const std::string rom = BuildShared({{"act1", &first}, {"act2", &second}},
                                        {"--blocks", "2", "--block-flips", "--order", "columns"}, "act2", projects);
    ASSERT_FALSE(rom.empty());
    ASSERT_TRUE(projects.at(1));
    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *projects[1], 0, 0, "game-blocks-act2");
}

}  // namespace
}  // namespace qnm::test

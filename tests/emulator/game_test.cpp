// The example game in game/: built with Debian's m68k gcc against quenmark-cli export-game's C
// header and data, booted in mednafen, its screen must equal the console render of the map it
// was exported from, pixel for pixel.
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
        const std::string stem = dir / "map", exportDir = dir / "export", rom = dir / "game.bin";
        std::filesystem::create_directories(exportDir);
        if (!SaveProject(made, stem)) {
            ADD_FAILURE() << "cannot save the project";
            return "";
        }
        project = LoadProject(stem);
        std::vector<std::string> exportArgs = {QNM_CLI,    "export-game", stem, "--out", exportDir + "/level.h",
                                               "--format", "gcc"};
        exportArgs.insert(exportArgs.end(), options.begin(), options.end());
        const std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
        if (RunProgram(exportArgs, env, dir / "export.log", milliseconds(60000)) != std::optional<int>(0)) {
            ADD_FAILURE() << "export-game failed:\n" << ReadText(dir / "export.log");
            return "";
        }
        const std::vector<std::string> make = {"make",
                                               "-s",
                                               "-C",
                                               std::string(QNM_SOURCE_DIR) + "/game",
                                               "MAP=" + exportDir,
                                               "OUT=" + rom,
                                               "BUILD=" + (dir / "build")};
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

}  // namespace
}  // namespace qnm::test

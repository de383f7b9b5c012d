// The test ROM in a real emulator: quenmark-cli builds ROMs from the template qnm.dat, mednafen
// runs each one, and the screen it shows must equal our console render of the same map, level
// for level, at the first screen and after the D-pad has moved the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "child_process.h"
#include "emulator_session.h"
#include "export/console_render.h"
#include "fixtures.h"
#include "image_fixtures.h"
#include "picture_compare.h"
#include "png_file.h"
#include "rom_projects.h"

namespace qnm::test {
namespace {

using std::chrono::milliseconds;

// Where the snapshots of every run are kept, to look at after a failure (and for the manual).
const std::string kPictureDir = std::string(QNM_BINARY_DIR) + "/emulator-pictures";

class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = EmulatorSession::MissingPrograms();
        if (missing.empty()) return;
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "The emulator test needs " << missing
                   << ", which are not installed. Install them with ./setup.sh deps "
                      "(Debian packages mednafen, xvfb, xdotool).";
        GTEST_SKIP() << "not installed: " << missing << " (the test fails instead when CI=true)";
    }

    // Builds stem's test ROM with the command-line tool, as Ctrl+R would.
    std::string BuildRom(const std::string& stem, const std::string& name) {
        const std::string rom = dir / (name + ".bin");
        const std::optional<int> status =
            RunProgram({QNM_CLI, "rom", stem, "--out", rom}, {"PATH=/usr/bin:/bin"}, dir / "cli.log", milliseconds(60000));
        EXPECT_EQ(status, std::optional<int>(0)) << "quenmark-cli rom failed:\n" << ReadText(dir / "cli.log");
        return rom;
    }

    // The console render of the project at stem, the screen at camera (x, y).
    static Surface Render(const Project& project, int x, int y) {
        return ConsoleRender(project).Render({x, y, x + kConsoleScreenWidth, y + kConsoleScreenHeight});
    }

    // Keeps a picture under kPictureDir as name.ppm.
    static void Keep(const Surface& s, const std::string& name) {
        std::filesystem::create_directories(kPictureDir);
        WritePpm(s, kPictureDir + "/" + name + ".ppm");
    }

    static std::string ReadText(const std::string& path) {
        const Bytes b = FileExists(path) ? ReadFile(path) : Bytes();
        return std::string(b.begin(), b.end());
    }

    // The snapshot now on screen, or a failure that says why.
    std::optional<Surface> Shot(EmulatorSession& session, const std::string& name) {
        std::string why;
        std::optional<Surface> shot = session.Snapshot(&why);
        if (!shot) {
            ADD_FAILURE() << "no snapshot: " << why << "\n" << session.LogTail();
            return std::nullopt;
        }
        Keep(*shot, name);
        if (!session.LastSnapshotPath().empty()) {
            std::filesystem::copy_file(session.LastSnapshotPath(), kPictureDir + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return shot;
    }

    void ExpectScreen(const Surface& shot, const Surface& want, const std::string& name) {
        ASSERT_EQ(shot.Width(), kConsoleScreenWidth);
        ASSERT_EQ(shot.Height(), kConsoleScreenHeight);
        const PictureDiff diff = Compare(LevelPicture::From(shot), LevelPicture::From(want));
        if (diff.mismatches != 0) Keep(want, name + "-render");
        EXPECT_EQ(diff.mismatches, 0) << name << ": " << diff << " (pictures in " << kPictureDir << ")";
    }

    // Saves made as dir/name, builds its test ROM into rom and loads the project back from the
    // files the ROM was made from; nothing (after a failure) when a step fails.
    std::optional<Project> Prepare(const Project& made, const std::string& name, std::string& rom) {
        if (!SaveProject(made, dir / name)) {
            ADD_FAILURE() << "cannot save the project " << name;
            return std::nullopt;
        }
        rom = BuildRom(dir / name, name);
        return LoadProject(dir / name);
    }

    // The snapshot now on screen must equal the render at camera (x, y).
    void ExpectShot(EmulatorSession& session, const Project& project, int x, int y, const std::string& name) {
        const std::optional<Surface> shot = Shot(session, name);
        if (shot) ExpectScreen(*shot, Render(project, x, y), name);
    }

    bool StartSession(EmulatorSession& session, const std::string& rom) {
        std::string why;
        if (session.Start(rom, &why)) return true;
        ADD_FAILURE() << "the emulator did not start: " << why << "\n" << session.LogTail();
        return false;
    }

    TempDir dir;
};

TEST_F(EmulatorTest, ASmallMapShowsBothLayersEveryFlipAndTheBackdropBeyondIt) {
    // 14 x 9 cells (112 x 72 pixels) over 12 tiles; indices 12 and 13 lie beyond the set.
    const Project made = MakeTestProject(14, 9, 12);
    std::string rom;
    const std::optional<Project> project = Prepare(made, "small", rom);
    ASSERT_TRUE(project);

    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *project, 0, 0, "small");
    // The pad cannot move a map that fits on the screen.
    ASSERT_TRUE(session.HoldKeys({EmulatorSession::kRight, EmulatorSession::kDown}, milliseconds(500)));
    ExpectShot(session, *project, 0, 0, "small-after-pad");
}

TEST_F(EmulatorTest, AllFourPaletteLinesAndPriorityOnBothLayersShowAsTheRender) {
    // 50 x 40 cells: the view scrolls, so cells the pad brings in get their lines and priority too.
    Project made = MakeTestProject(50, 40, 30);
    UseEveryLineAndPriority(made);
    std::string rom;
    const std::optional<Project> project = Prepare(made, "lines", rom);
    ASSERT_TRUE(project);

    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *project, 0, 0, "lines");
    ASSERT_TRUE(session.HoldKeys({EmulatorSession::kButtonA, EmulatorSession::kRight, EmulatorSession::kDown},
                                 milliseconds(3000)));
    ExpectShot(session, *project, 50 * 8 - kConsoleScreenWidth, 40 * 8 - kConsoleScreenHeight, "lines-corner");
}

TEST_F(EmulatorTest, ALargeMapScrollsWithThePadAndStopsAtItsEdges) {
    const Project made = MakeTestProject(100, 80, 40);
    std::string rom;
    const std::optional<Project> project = Prepare(made, "large", rom);
    ASSERT_TRUE(project);
    const LevelPicture whole = LevelPicture::From(ConsoleRender(*project).RenderMap());
    const int maxX = 100 * 8 - kConsoleScreenWidth, maxY = 80 * 8 - kConsoleScreenHeight;

    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *project, 0, 0, "large-first");

    // One pixel a frame: about a second moves the view some 60 pixels right and down.
    ASSERT_TRUE(session.HoldKeys({EmulatorSession::kRight, EmulatorSession::kDown}, milliseconds(1000)));
    const std::optional<Surface> moved = Shot(session, "large-moved");
    ASSERT_TRUE(moved);
    const std::vector<Point> at = FindScreen(LevelPicture::From(*moved), whole);
    ASSERT_EQ(at.size(), 1u) << "the moved screen matches " << at.size() << " camera positions of the render";
    EXPECT_GT(at[0].x, 8);
    EXPECT_GT(at[0].y, 8);
    EXPECT_LT(at[0].x, maxX);
    EXPECT_LT(at[0].y, maxY);

    // With A held it goes four pixels a frame, and stops where the map's corner meets the
    // screen's: 4 seconds would carry it twice past both edges, so a slow machine gets there too.
    ASSERT_TRUE(session.HoldKeys({EmulatorSession::kButtonA, EmulatorSession::kRight, EmulatorSession::kDown},
                                 milliseconds(4000)));
    ExpectShot(session, *project, maxX, maxY, "large-corner");
}

TEST_F(EmulatorTest, TheFarPartOfA255By255MapShowsAsTheRender) {
    // Each layer is 130050 bytes: the far rows lie beyond the first 64 KB of it.
    const Project made = MakeTestProject(255, 255, 64);
    std::string rom;
    const std::optional<Project> project = Prepare(made, "widest", rom);
    ASSERT_TRUE(project);
    const int maxX = 255 * 8 - kConsoleScreenWidth, maxY = 255 * 8 - kConsoleScreenHeight;

    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    // Four pixels a frame for 10 seconds: the corner (1720, 1816) is 454 frames away.
    ASSERT_TRUE(session.HoldKeys({EmulatorSession::kButtonA, EmulatorSession::kRight, EmulatorSession::kDown},
                                 milliseconds(10000)));
    ExpectShot(session, *project, maxX, maxY, "widest-corner");
}

TEST_F(EmulatorTest, TilesBeyondTheLastVramSlotShowAsEmpty) {
    // 1600 tiles: slots 1 to 1535 are filled right up to plane A's table, the rest cannot be.
    Project made = MakeTestProject(30, 20, 1600);
    for (size_t i = 0; i < made.mapData.size(); ++i) {
        MapCell& c = made.mapData[i];
        c.fieldB = uint16_t(kConsoleTileSlots - 12 + int(i % 24));  // 1524 .. 1547
        if (c.fieldA != 0) c.fieldA = uint16_t(kConsoleTileSlots - 6 + int(i % 9));
    }
    std::string rom;
    const std::optional<Project> project = Prepare(made, "slots", rom);
    ASSERT_TRUE(project);

    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *project, 0, 0, "slots");
}

TEST_F(EmulatorTest, APictureMadeIntoAProjectShowsAsThePictureAtTheConsolesLevels) {
    // One screen of cells in all four palette lines, with mirrored copies and empty cells,
    // through quenmark-cli new --image (duplicates under flips) and rom.
    const std::vector<uint32_t> argb = PictureInLines(40, 28, 4, 9);
    WriteFile(dir / "picture.png", EncodeRgbaPng(320, 224, argb, PngKind::Rgb));
    const std::optional<int> status = RunProgram({QNM_CLI, "new", dir / "picture", "--image", dir / "picture.png"},
                                                 {"PATH=/usr/bin:/bin"}, dir / "new.log", milliseconds(60000));
    ASSERT_EQ(status, std::optional<int>(0)) << "quenmark-cli new failed:\n" << ReadText(dir / "new.log");
    const std::string rom = BuildRom(dir / "picture", "picture");

    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    const std::optional<Surface> shot = Shot(session, "picture");
    if (shot) ExpectScreen(*shot, ReducedToConsole(320, 224, argb), "picture");
}

TEST_F(EmulatorTest, TheSampleProjectShowsAsTheConsoleRender) {
    const std::string stem = std::string(QNM_SOURCE_DIR) + "/resources/sample/sample";
    const std::string rom = BuildRom(stem, "sample");
    const std::optional<Project> project = LoadProject(stem);
    ASSERT_TRUE(project);

    EmulatorSession session(dir.path());
    ASSERT_TRUE(StartSession(session, rom));
    ExpectShot(session, *project, 0, 0, "sample");
}

}  // namespace
}  // namespace qnm::test

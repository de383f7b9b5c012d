// The test ROM in a real emulator: quenmark-cli builds ROMs from the template qnm.dat, mednafen
// runs each one, and the screen it shows must equal our console render of the same map, level
// for level, at the first screen and after the D-pad has moved the view.
#include "emulator_fixture.h"
#include "image_fixtures.h"
#include "png_file.h"

namespace qnm::test {
namespace {

using std::chrono::milliseconds;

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

TEST_F(EmulatorTest, TilesUpToTheLastVramSlotShowWhenTheSetHasMore) {
    // 1600 tiles: slots 1 to 1535 are filled right up to plane A's table and the rest are left
    // out; the map shows the last slots only (a tile past them is refused by the ROM's writer).
    Project made = MakeTestProject(30, 20, 1600);
    for (size_t i = 0; i < made.mapData.size(); ++i) {
        MapCell& c = made.mapData[i];
        c.fieldB = uint16_t(kConsoleTileSlots - 12 + int(i % 12));  // 1524 .. 1535
        if (c.fieldA != 0) c.fieldA = uint16_t(kConsoleTileSlots - 6 + int(i % 6));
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

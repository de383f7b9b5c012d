#pragma once
// What every emulator test does: build a ROM with quenmark-cli, boot it in mednafen, take the
// screen and compare it with our console render level for level, keeping the pictures.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "child_process.h"
#include "emulator_session.h"
#include "export/console_render.h"
#include "fixtures.h"
#include "picture_compare.h"
#include "rom_projects.h"

namespace qnm::test {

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
        const std::optional<int> status = RunProgram({QNM_CLI, "rom", stem, "--out", rom}, {"PATH=/usr/bin:/bin"},
                                                     dir / "cli.log", std::chrono::milliseconds(60000));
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

}  // namespace qnm::test

// quenmark-cli's outputs killed part-way (SIGKILL): a render's temporary is removed by the next
// render of the same file, and an export-game or export-tmx killed at any moment leaves, once
// the same export runs again, the whole old set of files or the whole new one, never a mix.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "child_process.h"
#include "cli_runner.h"
#include "fixtures.h"
#include "platform/bytes.h"
#include "platform/file_set.h"
#include "platform/output_set.h"

namespace qnm::test {
namespace {

using Clock = std::chrono::steady_clock;

class KilledOutput : public ::testing::Test {
protected:
    // Two versions of one level, apart in every file an export writes: another width, another
    // number of other tiles, another palette, other cells in both fields, other flags and
    // specials.
    KilledOutput() {
        const struct {
            const char* stem;
            unsigned width;
            int tile;
            uint16_t tiles;
        } versions[] = {{"a", 255, 1, 40}, {"b", 250, 2, 41}};
        for (const auto& v : versions) {
            // Tiles that keep to palette line 0, as the game data asks.
            Bytes pixels(size_t(v.tiles) * 64);
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = uint8_t((i / 64 + i % 8 + i / 8 * size_t(v.tile)) % 15 + 1);
            Bytes tiles = QntFile(v.tiles, 8, 8, &pixels);
            for (size_t i = 12; i < 12 + 48; ++i) tiles[i] = uint8_t(tiles[i] + 17 * v.tile);
            const std::string tileFile = dir / (std::string(v.stem) + ".tiles");
            WriteFile(tileFile, tiles);
            const CliResult r = Run({"new", dir / v.stem, "--tiles", tileFile, "--size", std::to_string(v.width) + "x255"});
            EXPECT_EQ(r.status, 0) << r.err;
            Bytes map = ReadFile(dir / v.stem + ".qnm");
            for (size_t cell = 0; cell < size_t(v.width) * 255; ++cell) {
                PutLE16(&map[20 + 16 * cell], uint16_t(v.tile + cell % 7));
                PutLE16(&map[20 + 16 * cell + 2], uint16_t(v.tile + 10 + cell % 5));
                PutLE32(&map[20 + 16 * cell + 8], uint32_t(cell % 3 * v.tile));
                PutLE32(&map[20 + 16 * cell + 12], uint32_t(cell % 5 == 0 ? v.tile : 0));
            }
            WriteFile(dir / v.stem + ".qnm", map);
        }
    }
    CliResult Run(std::vector<std::string> args) { return RunCli(args, dir / "config"); }
    // Starts quenmark-cli with args.
    void Start(ChildProcess& child, const std::vector<std::string>& args) {
        std::vector<std::string> argv = {QNM_CLI};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_TRUE(child.Start(argv, {"XDG_CONFIG_HOME=" + (dir / "config"), "HOME=" + dir.path()}, dir / "log"));
    }
    // The names in the output folder.
    std::vector<std::string> Outputs() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir / "out")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    void KillAtAnyMoment(const std::string& command, const std::string& chosen, const std::vector<std::string>& targets);
    TempDir dir;
};

TEST_F(KilledOutput, AKilledRenderIsCleanedUpByTheNextRenderOfTheSameFile) {
    std::filesystem::create_directory(dir / "out");
    const std::string out = dir / "out/map.bmp";
    for (int kill = 0; kill < 3; ++kill) {
        SCOPED_TRACE(kill);
        ChildProcess render;
        Start(render, {"render", dir / "a", "--out", out, "--zoom", "2"});
        // Killed once its temporary is there, in the middle of writing it.
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (Outputs().empty() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_EQ(::kill(render.Pid(), SIGKILL), 0);
        render.Wait(std::chrono::seconds(10));
        const std::vector<std::string> left = Outputs();
        ASSERT_FALSE(left.empty());
        for (const std::string& name : left) EXPECT_TRUE(IsTempNameOf(name, "map.bmp")) << name;
    }
    const size_t killed = Outputs().size();
    const CliResult r = Run({"render", dir / "a", "--out", out, "--zoom", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Outputs(), std::vector<std::string>{"map.bmp"}) << killed << " killed renders' temporaries";
    EXPECT_EQ(ReadFile(out).size(), 54u + 4u * 4080 * 4080);
}

// Kills `command STEM --out chosen` (whose files are targets) at random moments over its run
// and a little beyond, each run writing the version the folder does not hold; after each kill,
// what the next write of the same output does first (finish what the killed one left) must
// give one version's whole set. A whole export after all that leaves its set and nothing else.
void KilledOutput::KillAtAnyMoment(const std::string& command, const std::string& chosen,
                                   const std::vector<std::string>& targets) {
    // Both versions' whole sets, as a plain export of each writes them.
    auto exported = [&](const char* stem) {
        const CliResult r = Run({command, dir / stem, "--out", chosen});
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<Bytes> set;
        for (const std::string& target : targets) set.push_back(ReadFile(target));
        return set;
    };
    const std::vector<Bytes> setB = exported("b"), setA = exported("a");
    ASSERT_NE(setA, setB);
    for (size_t i = 0; i < targets.size(); ++i) ASSERT_NE(setA[i], setB[i]) << targets[i];

    // How long one export takes here, to spread the kills over it and a little beyond.
    auto start = Clock::now();
    exported("a");
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::mt19937 random(20250101u);
    std::uniform_int_distribution<long> at(0, long(runTime.count() * 13 / 10));
    int aWhole = 0, bWhole = 0, journaled = 0;
    bool onDiskIsB = false;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    int kills = 0;
    for (; kills < 40 && Clock::now() < deadline; ++kills) {
        SCOPED_TRACE(kills);
        ChildProcess child;
        Start(child, {command, dir / (onDiskIsB ? "a" : "b"), "--out", chosen});
        std::this_thread::sleep_for(std::chrono::microseconds(at(random)));
        ::kill(child.Pid(), SIGKILL);
        child.Wait(std::chrono::seconds(10));
        journaled += std::filesystem::exists(OutputJournalFor(chosen));
        DiskFiles files;
        FileSet next(files, OutputJournalFor(chosen), targets, JournalFit::AnyTargets);
        ASSERT_TRUE(next.Begin());
        std::vector<Bytes> found;
        for (const std::string& target : targets) found.push_back(ReadFile(target));
        const bool isA = found == setA, isB = found == setB;
        ASSERT_TRUE(isA || isB) << "a mix of the two versions";
        isA ? ++aWhole : ++bWhole;
        onDiskIsB = isB;
    }
    exported("b");
    std::vector<std::string> names;
    for (const std::string& target : targets) names.push_back(NameOf(target));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Outputs(), names);
    std::cout << "[ kills ] " << kills << " " << command << " runs killed within " << runTime.count()
              << " us: A whole " << aWhole << " times, B whole " << bWhole << " times, " << journaled
              << " kills left a journal to finish\n";
    EXPECT_GE(kills, 10);
}

TEST_F(KilledOutput, AnExportGameKilledAtAnyMomentLeavesTheWholeOldOrTheWholeNewSetOnceItRunsAgain) {
    std::filesystem::create_directory(dir / "out");
    std::vector<std::string> targets;
    for (const char* s : {"_tiles.bin", "_pal.bin", "_planeB.bin", "_planeA.bin", ".s"})
        targets.push_back(dir / "out/level" + s);
    KillAtAnyMoment("export-game", dir / "out/level.s", targets);
}

TEST_F(KilledOutput, AnExportTmxKilledAtAnyMomentLeavesTheWholeOldOrTheWholeNewSetOnceItRunsAgain) {
    std::filesystem::create_directory(dir / "out");
    std::vector<std::string> targets;
    for (const char* s : {".tmx", ".tsx", "_tiles.png", "_flags.csv", "_specials.csv"})
        targets.push_back(dir / "out/level" + s);
    KillAtAnyMoment("export-tmx", dir / "out/level.tmx", targets);
}

}  // namespace
}  // namespace qnm::test

// A save killed at any moment, here by SIGKILL at seeded moments of a save of a large
// project in a child process, leaves either the whole old project or the whole new one, however
// the next load spells the project's path, and the next save leaves no temporary behind.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "document/history/library_edits.h"
#include "document/history/map_edits.h"
#include "document_fixture.h"
#include "project_compare.h"

namespace qnm::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKills = 40;
constexpr auto kTimeBudget = std::chrono::seconds(60);

// The seed: QNM_KILL_SEED when set, so a failing run can be repeated.
unsigned Seed() {
    const char* s = std::getenv("QNM_KILL_SEED");
    return s ? unsigned(std::strtoul(s, nullptr, 10)) : 20240917u;
}

class KillSaveTest : public DocumentTest {
protected:
    // Saves the open project in a child process, killed after delay unless delay is nothing:
    // true when the child finished its save before any kill.
    bool SaveInChild(std::optional<std::chrono::microseconds> delay) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const bool ok = editor.projectFiles.Save();
            ::_exit(ok ? 0 : 1);
        }
        EXPECT_GT(pid, 0);
        if (delay) {
            std::this_thread::sleep_for(*delay);
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // A way to name the project: the working folder and the stem as spelled from there.
    struct Spelling {
        std::string folder;
        std::string stem;
    };
    // The stores a fresh program loads when it names the project so.
    static Project LoadSpelled(const Spelling& spelling) {
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(spelling.folder);
        Project loaded = LoadFresh(spelling.stem);
        std::filesystem::current_path(before);
        return loaded;
    }
    // Writes stores as the project at stem through a fresh editor.
    void SaveWith(const Project& stores, const std::string& stem) {
        FakePort p;
        DiskFiles disk;
        Editor other(p, disk);
        other.Start();
        other.project = stores;
        other.project.mapName = stem;
        ASSERT_TRUE(other.projectFiles.Save());
    }
};

TEST_F(KillSaveTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewProjectWhole) {
    // Version A: a 1024 x 512 map (8 MiB of cells), 256 tiles, the default objects, a group.
    NewProject(1024, 512, 256);
    ASSERT_EQ(LibraryEdits(project(), editor.history).AppendGroup(3, 2), GroupGrowth::Done);
    for (int i = 0; i < 200; ++i) MapEdits(project(), editor.history).PutTile(i * 5, i * 2, Layer::FieldB, uint16_t(i + 1), 0);
    ASSERT_TRUE(SaveAs(dir / "big"));
    const Project oldStores = project();
    // Version B differs in each of the four stores.
    for (int i = 0; i < 200; ++i) MapEdits(project(), editor.history).PutTile(i * 5 + 1, i * 2 + 1, Layer::FieldA, 7, 1);
    project().tileData[1000] ^= 0x5A;
    Bytes objects = project().objects.Block();
    objects[300] ^= 0x01;
    project().ReplaceObjects(project().objects.Header(), objects);
    MapEdits(project(), editor.history).SetGroupCell(0, 2, 1, 42, 2);
    const Project newStores = project();
    const std::vector<std::string> tidy = {"big.qng", "big.qnm", "big.qno", "big.qnt", "tiles.qnt"};

    // How long one whole save takes here, to spread the kills over it and a little beyond.
    const auto start = Clock::now();
    ASSERT_TRUE(SaveInChild(std::nullopt));
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    SaveWith(oldStores, dir / "big");

    // How the recovering load spells the project: as the save did, from inside its folder,
    // through "..", through a link to the folder from elsewhere.
    TempDir elsewhere;
    std::filesystem::create_directory_symlink(dir.path(), elsewhere / "proj");
    const std::vector<Spelling> spellings = {
        {dir.path(), dir / "big"},
        {dir.path(), "big"},
        {elsewhere.path(), dir.path() + "/../" + NameOf(dir.path()) + "/big"},
        {elsewhere.path(), "proj/big"},
    };

    const unsigned seed = Seed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> at(0, long(saveTime.count() * 13 / 10));
    int oldWhole = 0, newWhole = 0, finished = 0, kills = 0;
    bool onDiskIsNew = false;
    const auto deadline = Clock::now() + kTimeBudget;
    for (; kills < kKills && Clock::now() < deadline; ++kills) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", kill " << kills);
        // Each save writes the version the disk does not hold, as a program that loaded what
        // the disk holds and changed it would.
        if (editor.project.modified.IsModified()) port.answers.push_back(Answer::Yes);
        ASSERT_TRUE(editor.projectFiles.LoadStem(dir / "big", "big"));
        editor.project = onDiskIsNew ? oldStores : newStores;
        editor.project.mapName = dir / "big";
        if (SaveInChild(std::chrono::microseconds(at(random)))) ++finished;
        // In a third of the rounds the load that finds what the kill left names the project
        // otherwise than the save did: it must recognise the save's journal all the same.
        const Spelling& spelling = spellings[kills % 3 == 0 ? 1 + size_t(kills / 3) % 3 : 0];
        const Project loaded = LoadSpelled(spelling);
        const bool isOld = CompareStores(loaded, oldStores).empty();
        const bool isNew = CompareStores(loaded, newStores).empty();
        ASSERT_TRUE(isOld || isNew) << "a mix: " << CompareStores(loaded, oldStores) << " differs from the old, "
                                    << CompareStores(loaded, newStores) << " from the new";
        isOld ? ++oldWhole : ++newWhole;
        onDiskIsNew = isNew;
        // The load finished or removed whatever the killed save left.
        ASSERT_EQ(Names(dir), tidy);
    }
    // A save that is not killed leaves nothing behind either.
    if (editor.project.modified.IsModified()) port.answers.push_back(Answer::Yes);
    ASSERT_TRUE(editor.projectFiles.LoadStem(dir / "big", "big"));
    editor.project = newStores;
    editor.project.mapName = dir / "big";
    ASSERT_TRUE(SaveInChild(std::nullopt));
    EXPECT_EQ(Names(dir), tidy);
    std::cout << "[ kills ] seed " << seed << ": " << kills << " kills over a save of " << saveTime.count()
              << " us; version A whole " << oldWhole << " times, version B whole " << newWhole << " times (" << finished
              << " saves had finished); the recovering load named the project otherwise in " << (kills + 2) / 3
              << " rounds\n";
    EXPECT_GE(kills, 10) << "too few kills in the time allowed";
}

}  // namespace
}  // namespace qnm::test

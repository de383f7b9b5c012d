// The one door every written file goes through: temporaries named after their file beside
// it, locked while written and swept by the next write of the same file, permission bits and
// owner kept, symbolic links saved through, and paths the same however they are spelled.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "fixtures.h"
#include "platform/files.h"

namespace qnm {
namespace {

using test::Bytes;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteDoor, TemporariesAreNamedAfterTheirOwnFileAndCheckThemselves) {
    const std::string temp = TempNameFor("level1.qnm", "a0z9");
    EXPECT_EQ(temp.substr(0, 15), "level1.qnm~a0z9");
    EXPECT_EQ(temp.size(), 17u);
    EXPECT_TRUE(IsTempNameOf(temp, "level1.qnm"));
    // Another file's temporary, a name a person gives, and the same name with a check that
    // does not fit are none of level1.qnm's.
    std::string wrongCheck = temp;
    wrongCheck.back() = wrongCheck.back() == 'a' ? 'b' : 'a';
    for (const std::string& other :
         {TempNameFor("level1.qnt", "a0z9"), TempNameFor("level1.png", "a0z9"), wrongCheck, std::string("level1~todo"),
          std::string("level1.qnm~todo"), std::string("level1.qnm"), temp + "x", temp.substr(0, 16),
          TempNameFor("level1", "a0z9")})
        EXPECT_FALSE(IsTempNameOf(other, "level1.qnm")) << other;
    // Long names keep to the folder's limit, and two that begin alike still differ.
    const std::string longA = std::string(300, 'a') + ".qnm", longB = std::string(300, 'a') + ".qnt";
    EXPECT_EQ(TempNameFor(longA, "0000").size(), kNameMax);
    EXPECT_TRUE(IsTempNameOf(TempNameFor(longA, "0000"), longA));
    EXPECT_FALSE(IsTempNameOf(TempNameFor(longA, "0000"), longB));
    EXPECT_EQ(SideName("p.s", ".qns"), "p.s.qns");
    EXPECT_EQ(SideName(longA, ".qns").size(), kNameMax);
    EXPECT_NE(SideName(longA, ".qns"), SideName(longB, ".qns"));

    test::TempDir dir;
    DiskFiles files;
    // The longest name a folder takes, less the extension: the temporary still fits.
    const std::string name = std::string(250, 'n') + ".qnm";
    const std::string path = dir / name;
    auto f = files.CreateTemp(path);
    ASSERT_TRUE(f) << ReasonText(files.LastError());
    EXPECT_EQ(FolderOf(f->TempPath()), dir.path());
    EXPECT_TRUE(IsTempNameOf(NameOf(f->TempPath()), name));
    const uint8_t b[] = {5};
    ASSERT_TRUE(f->Write(b, 1));
    ASSERT_TRUE(CommitFile(files, *f));
    EXPECT_EQ(test::ReadFile(path), (Bytes{5}));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{name}));
}

// What a write that was killed leaves of path: its temporary, complete, unlocked, not removed.
std::string KilledWrite(DiskFiles& files, const std::string& path) {
    auto f = files.CreateTemp(path);
    const uint8_t b[] = {1, 2, 3};
    EXPECT_TRUE(f && f->Write(b, 3) && f->Finish());
    f->Keep();
    return f->TempPath();
}

TEST(WriteDoor, TheNextWriteOfAFileRemovesWhatKilledWritesOfItLeftAndNothingElse) {
    test::TempDir dir;
    DiskFiles files;
    const std::string out = dir / "lvl.png";
    const std::string stale1 = KilledWrite(files, out), stale2 = KilledWrite(files, out);
    // A write of the same file running in another program, another output's temporary, names a
    // person gave, and a temporary of another user's.
    auto running = files.CreateTemp(out);
    ASSERT_TRUE(running);
    const std::string otherOutput = KilledWrite(files, dir / "lvl.bmp");
    for (const char* n : {"lvl~todo", "lvl.png~todo", "lvl.png~", "lvl.png.bak"}) test::WriteFile(dir / n, {1});
    const std::string foreign = KilledWrite(files, out);
    ASSERT_EQ(::chown(foreign.c_str(), 4321, 4321), 0);

    ASSERT_TRUE(WriteWholeFile(files, out, {9}));
    EXPECT_FALSE(test::FileExists(stale1));
    EXPECT_FALSE(test::FileExists(stale2));
    for (const std::string& kept : {running->TempPath(), otherOutput, foreign, dir / "lvl~todo", dir / "lvl.png~todo",
                                    dir / "lvl.png~", dir / "lvl.png.bak"})
        EXPECT_TRUE(test::FileExists(kept)) << kept;
    // The running write still finishes.
    const uint8_t b[] = {7};
    ASSERT_TRUE(running->Write(b, 1));
    ASSERT_TRUE(CommitFile(files, *running));
    EXPECT_EQ(test::ReadFile(out), (Bytes{7}));
}

TEST(WriteDoor, ASpellingOfAPathIsTheSameFileAsEveryOther) {
    test::TempDir dir;
    DiskFiles files;
    std::filesystem::create_directory(dir / "proj");
    std::filesystem::create_directory_symlink("proj", dir / "link");
    const std::string canonical = files.Canonical(dir / "proj/p.qnm");
    EXPECT_EQ(canonical.front(), '/');
    for (const std::string& spelling : {dir / "proj/./p.qnm", dir / "proj/../proj/p.qnm", dir / "link/p.qnm"})
        EXPECT_EQ(files.Canonical(spelling), canonical) << spelling;
    const std::string here = std::filesystem::current_path();
    std::filesystem::current_path(dir / "proj");
    EXPECT_EQ(files.Canonical("p.qnm"), canonical);
    EXPECT_EQ(files.Canonical("./p.qnm"), canonical);
    std::filesystem::current_path(here);
}

TEST(WriteDoor, TheReplacedFileKeepsItsPermissionBitsAndOwner) {
    test::TempDir dir;
    DiskFiles files;
    const std::string path = dir / "p.qnm";
    test::WriteFile(path, {1});
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    }
    ASSERT_TRUE(WriteWholeFile(files, path, {2}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        // Only a user who may give files away can keep another's ownership.
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
    // A new file gets what the umask gives any new file.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteWholeFile(files, dir / "new.bin", {3}));
    ::umask(mask);
    ASSERT_EQ(::stat((dir / "new.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(WriteDoor, ASymbolicLinkIsSavedThroughAndStaysALink) {
    test::TempDir dir;
    DiskFiles files;
    std::filesystem::create_directory(dir / "real");
    test::WriteFile(dir / "real/p.qnm", {1, 1});
    ASSERT_EQ(::chmod((dir / "real/p.qnm").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "work");
    // A relative link, and a link to that link.
    std::filesystem::create_symlink("../real/p.qnm", dir / "work/p.qnm");
    std::filesystem::create_symlink("p.qnm", dir / "work/again.qnm");
    EXPECT_EQ(files.Resolve(dir / "work/again.qnm"), dir / "work/../real/p.qnm");
    auto f = files.CreateTemp(dir / "work/again.qnm");
    ASSERT_TRUE(f);
    EXPECT_EQ(FolderOf(f->TempPath()), dir / "work/../real") << "the temporary lies beside the file it replaces";
    f.reset();
    ASSERT_TRUE(WriteWholeFile(files, dir / "work/again.qnm", {7, 7, 7}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "work/p.qnm"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "work/again.qnm"));
    EXPECT_EQ(test::ReadFile(dir / "real/p.qnm"), (Bytes{7, 7, 7}));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "real/p.qnm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Names(dir / "real"), (std::vector<std::string>{"p.qnm"}));
    // A link to nowhere is saved through too: its file appears where it points.
    std::filesystem::create_symlink("../real/fresh.bin", dir / "work/fresh.bin");
    ASSERT_TRUE(WriteWholeFile(files, dir / "work/fresh.bin", {9}));
    EXPECT_EQ(test::ReadFile(dir / "real/fresh.bin"), (Bytes{9}));
}

TEST(WriteDoor, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
    test::TempDir dir;
    DiskFiles files;
    ASSERT_EQ(::mkfifo((dir / "pipe.qnm").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.bin");
    // Neither blocks: the FIFO has no writer and would hold an ordinary open forever.
    EXPECT_FALSE(files.OpenRead(dir / "pipe.qnm"));
    EXPECT_FALSE(files.OpenRead(dir / "folder.bin"));
    EXPECT_FALSE(ReadWholeFile(files, dir / "pipe.qnm", 100));
    EXPECT_FALSE(files.CreateTemp(dir / "pipe.qnm"));
    EXPECT_FALSE(files.CreateTemp(dir / "folder.bin"));
    EXPECT_EQ(ReasonText(files.LastError()), "Is a directory");
    EXPECT_FALSE(files.Lock(dir / "pipe.qnm", false));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder.bin", "pipe.qnm"}));
}

TEST(WriteDoor, ReasonsSayWhyInWords) {
    EXPECT_EQ(WithReason("Can't create file x", ENOSPC), "Can't create file x\nThe disk is full");
    EXPECT_EQ(WithReason("Can't create file x", EROFS), "Can't create file x\nThe disk is read-only");
    EXPECT_EQ(WithReason("Can't create file x", ENAMETOOLONG), "Can't create file x\nThe name is too long");
    EXPECT_EQ(WithReason("Can't create file x", EACCES), "Can't create file x\nPermission denied");
    EXPECT_EQ(WithReason("Can't create file x", 0), "Can't create file x");
    test::TempDir dir;
    DiskFiles files;
    EXPECT_FALSE(files.CreateTemp(dir / (std::string(300, 'x') + "/f.bin")));
    EXPECT_EQ(files.LastError(), ENAMETOOLONG);
}

}  // namespace
}  // namespace qnm

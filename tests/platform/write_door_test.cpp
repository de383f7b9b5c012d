// The one door every written file goes through: short temporary names beside the target,
// permission bits and owner kept, symbolic links saved through, and sets of files replaced
// all or none with the journal, its lock and what a load does with a journal it finds.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "fixtures.h"
#include "platform/file_set.h"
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

Bytes ReadAll(InFile& f) {
    Bytes b(size_t(f.Size()));
    EXPECT_EQ(f.Read(b.data(), b.size()), b.size());
    return b;
}

// Writes each target's bytes into its temporary and finishes it.
bool Fill(FileSet& set, const std::vector<Bytes>& contents) {
    for (size_t i = 0; i < contents.size(); ++i) {
        OutFile* f = set.Create(i);
        if (!f || !f->Write(contents[i].data(), contents[i].size()) || !f->Finish()) return false;
    }
    return true;
}

TEST(WriteDoor, TemporariesAreShortNamesBesideTheTarget) {
    EXPECT_EQ(TempStem("level1.qnm"), "level1");
    EXPECT_EQ(TempStem("my.level.bin"), "my.level");
    EXPECT_EQ(TempStem(".hidden"), ".hidden");
    EXPECT_EQ(TempStem(std::string(300, 'a') + ".qnm").size(), kNameMax - 5);
    EXPECT_TRUE(IsTempName("level1~a0z9", "level1"));
    for (const char* other : {"level1~a0z", "level1~a0z99", "level1~A0z9", "level1.qnm", "level1~a0z9.qnm",
                              "level2~a0z9", "level1_a0z9"})
        EXPECT_FALSE(IsTempName(other, "level1")) << other;

    test::TempDir dir;
    DiskFiles files;
    // The longest name a folder takes, less the extension: the temporary still fits.
    const std::string name = std::string(250, 'n');
    const std::string path = dir / (name + ".qnm");
    auto f = files.CreateTemp(path);
    ASSERT_TRUE(f) << ReasonText(files.LastError());
    EXPECT_EQ(FolderOf(f->TempPath()), dir.path());
    EXPECT_TRUE(IsTempName(NameOf(f->TempPath()), name));
    const uint8_t b[] = {5};
    ASSERT_TRUE(f->Write(b, 1));
    ASSERT_TRUE(CommitFile(files, *f));
    EXPECT_EQ(test::ReadFile(path), (Bytes{5}));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{name + ".qnm"}));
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

class FileSetTest : public ::testing::Test {
protected:
    FileSetTest() {
        for (const char* n : {"s.a", "s.b", "s.c"}) targets.push_back(dir / n);
        journal = dir / "s.j";
        for (size_t i = 0; i < 3; ++i) test::WriteFile(targets[i], Old(i));
    }
    static Bytes Old(size_t i) { return Bytes(3 + i, uint8_t(i)); }
    static Bytes New(size_t i) { return Bytes(5 + i, uint8_t(0x80 + i)); }
    std::vector<Bytes> NewSet() const { return {New(0), New(1), New(2)}; }
    // The set a load opens, as bytes.
    std::vector<Bytes> Opened(OpenedSet& set) const {
        std::vector<Bytes> out;
        for (auto& f : set.files) out.push_back(f ? ReadAll(*f) : Bytes{});
        return out;
    }
    // Leaves what a save killed after storing its journal leaves: complete temporaries, the
    // journal naming them, the first `renamed` renames done.
    void KilledSave(size_t renamed) {
        std::vector<JournalEntry> entries;
        for (size_t i = 0; i < 3; ++i) {
            auto f = files.CreateTemp(targets[i]);
            ASSERT_TRUE(f->Write(New(i).data(), New(i).size()) && f->Finish());
            f->Keep();
            entries.push_back({f->TempPath(), f->TargetPath()});
        }
        test::WriteFile(journal, *EncodeJournal(entries));
        for (size_t i = 0; i < renamed; ++i) ASSERT_TRUE(files.Rename(entries[i].temp, entries[i].target));
    }
    std::vector<std::string> Tidy() const { return {"s.a", "s.b", "s.c"}; }

    test::TempDir dir;
    DiskFiles files;
    std::vector<std::string> targets;
    std::string journal;
};

TEST_F(FileSetTest, ACommittedSetReplacesEveryFileAndLeavesNothingBehind) {
    FileSet set(files, journal, targets);
    ASSERT_TRUE(set.Begin());
    ASSERT_TRUE(Fill(set, NewSet()));
    // Until the commit every target is as it was.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(test::ReadFile(targets[i]), Old(i));
    ASSERT_TRUE(set.Commit());
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(test::ReadFile(targets[i]), New(i));
    EXPECT_EQ(Names(dir.path()), Tidy());
}

TEST_F(FileSetTest, ASetGivenUpBeforeItsCommitChangesNothing) {
    {
        FileSet set(files, journal, targets);
        ASSERT_TRUE(set.Begin());
        ASSERT_TRUE(Fill(set, {New(0), New(1)}));
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(test::ReadFile(targets[i]), Old(i));
    EXPECT_EQ(Names(dir.path()), Tidy());
}

TEST_F(FileSetTest, AJournalAKilledSaveLeftIsFinishedByTheNextLoad) {
    for (size_t renamed = 0; renamed <= 3; ++renamed) {
        SCOPED_TRACE(renamed);
        for (size_t i = 0; i < 3; ++i) test::WriteFile(targets[i], Old(i));
        KilledSave(renamed);
        OpenedSet set = OpenFileSet(files, journal, targets);
        EXPECT_EQ(set.found, SetFound::Finished);
        EXPECT_EQ(Opened(set), NewSet()) << "the newer version wins";
        EXPECT_EQ(Names(dir.path()), Tidy());
    }
}

TEST_F(FileSetTest, AJournalAKilledSaveLeftIsFinishedByTheNextSaveBeforeItWrites) {
    KilledSave(1);
    FileSet set(files, journal, targets);
    ASSERT_TRUE(set.Begin());
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(test::ReadFile(targets[i]), New(i));
}

TEST_F(FileSetTest, LeftoversOfTheseFilesGoAndNothingElseIsTouched) {
    // What saves killed before their journal was stored leave, and files that only look alike.
    for (const char* n : {"s~ab12", "s~zz99", "s~ab1", "s~ab123", "s~AB12", "t~ab12", "s.a~1", "s~ab12.txt"})
        test::WriteFile(dir / n, {1});
    std::filesystem::create_directory(dir / "s~dd00");
    test::WriteFile(journal, {'Q', 'N', 'J', 0, 1});  // cut short: its save never got that far
    OpenedSet set = OpenFileSet(files, journal, targets);
    EXPECT_EQ(set.found, SetFound::Plain);
    EXPECT_EQ(Opened(set), (std::vector<Bytes>{Old(0), Old(1), Old(2)}));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"s.a", "s.a~1", "s.b", "s.c", "s~AB12", "s~ab1",
                                                           "s~ab12.txt", "s~ab123", "s~dd00", "t~ab12"}));
    // A save removes them too.
    test::WriteFile(dir / "s~ab12", {1});
    FileSet save(files, journal, targets);
    ASSERT_TRUE(save.Begin());
    EXPECT_FALSE(test::FileExists(dir / "s~ab12"));
}

TEST_F(FileSetTest, AJournalThatNamesOtherFilesIsNeverActedOn) {
    test::WriteFile(dir / "precious", {4, 2});
    const JournalEntry bad[] = {
        {dir / "precious", targets[0]},                 // not a temporary
        {dir / "s~ab12", dir / "elsewhere"},            // not one of the set's files
        {dir / "../s~ab12", targets[0]},                // another folder
    };
    for (const JournalEntry& e : bad) {
        if (FolderOf(e.temp) == dir.path() && IsTempName(NameOf(e.temp), "s")) test::WriteFile(e.temp, {9});
        std::vector<JournalEntry> entries = {e, {dir / "s~cd34", targets[1]}, {dir / "s~ef56", targets[2]}};
        test::WriteFile(journal, *EncodeJournal(entries));
        OpenedSet set = OpenFileSet(files, journal, targets);
        EXPECT_EQ(Opened(set), (std::vector<Bytes>{Old(0), Old(1), Old(2)}));
        EXPECT_FALSE(test::FileExists(dir / "elsewhere"));
    }
    EXPECT_EQ(test::ReadFile(dir / "precious"), (Bytes{4, 2}));
}

TEST_F(FileSetTest, ALoadDuringARunningSaveReadsItsCompleteSetAndLeavesItAlone) {
    KilledSave(1);
    const Bytes stored = test::ReadFile(journal);
    const std::vector<std::string> before = Names(dir.path());
    {
        // Another save holds the journal (a lock taken through another open file).
        DiskFiles other;
        auto held = other.Lock(journal, false);
        ASSERT_TRUE(held);
        OpenedSet set = OpenFileSet(files, journal, targets, 50);
        EXPECT_EQ(set.found, SetFound::Running);
        EXPECT_EQ(Opened(set), NewSet());
        EXPECT_EQ(Names(dir.path()), before);
        EXPECT_EQ(test::ReadFile(journal), stored);
        EXPECT_EQ(test::ReadFile(targets[1]), Old(1));
        // A save waits for it, then gives up without touching anything.
        FileSet save(files, journal, targets, 50);
        EXPECT_FALSE(save.Begin());
        EXPECT_EQ(files.LastError(), EWOULDBLOCK);
        EXPECT_EQ(Names(dir.path()), before);
    }
    // Once it is let go, the next load finishes it.
    OpenedSet set = OpenFileSet(files, journal, targets);
    EXPECT_EQ(set.found, SetFound::Finished);
    EXPECT_EQ(Names(dir.path()), Tidy());
}

TEST_F(FileSetTest, ASaveStillWritingItsTemporariesIsReadAsTheFilesStand) {
    DiskFiles other;
    auto held = other.Lock(journal, true);  // created and locked, nothing stored yet
    ASSERT_TRUE(held);
    test::WriteFile(dir / "s~ab12", {1, 2});  // its temporary, half written
    OpenedSet set = OpenFileSet(files, journal, targets, 50);
    EXPECT_EQ(set.found, SetFound::Running);
    EXPECT_EQ(Opened(set), (std::vector<Bytes>{Old(0), Old(1), Old(2)}));
    EXPECT_TRUE(test::FileExists(dir / "s~ab12")) << "a running save's temporaries are left alone";
}

TEST_F(FileSetTest, AJournalIsFinishedWhereATargetDidNotExistBefore) {
    KilledSave(2);
    std::filesystem::remove(targets[2]);  // a target that was missing before the save
    OpenedSet set = OpenFileSet(files, journal, targets);
    EXPECT_EQ(Opened(set), NewSet());
}

TEST(SaveJournal, EntriesComeBackExactlyAndDamageReadsAsNothing) {
    const std::vector<JournalEntry> entries = {{"/d/s~ab12", "/d/s.qnm"}, {"/e/s~cd34", "/e/s.qnt"}};
    const auto bytes = EncodeJournal(entries);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ParseJournal(bytes->data(), bytes->size()), entries);
    // Any byte changed, or the journal cut anywhere, and it is not a journal any more.
    for (size_t i = 0; i < bytes->size(); ++i) {
        Bytes damaged = *bytes;
        damaged[i] ^= 0x20;
        EXPECT_FALSE(ParseJournal(damaged.data(), damaged.size())) << i;
        EXPECT_FALSE(ParseJournal(bytes->data(), i)) << i;
    }
    Bytes longer = *bytes;
    longer.push_back(0);
    EXPECT_FALSE(ParseJournal(longer.data(), longer.size()));
    EXPECT_FALSE(ParseJournal(nullptr, 0));
    EXPECT_FALSE(EncodeJournal({}));
    EXPECT_FALSE(EncodeJournal({{"", "/d/s.qnm"}}));
    EXPECT_FALSE(EncodeJournal({{std::string(kMaxJournalPath + 1, 'a'), "/d/s.qnm"}}));
}

}  // namespace
}  // namespace qnm

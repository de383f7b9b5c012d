// Sets of files replaced all or none: the journal, its lock, what a load or the next write does
// with a journal it finds (however the path is spelled), the files a journal keeps before it
// replaces them, the journals it refuses to act on, and the outputs' own journals.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "failing_files.h"
#include "fixtures.h"
#include "platform/file_set.h"
#include "platform/output_set.h"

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
template <class Set>
bool Fill(Set& set, const std::vector<Bytes>& contents) {
    for (size_t i = 0; i < contents.size(); ++i) {
        OutFile* f = set.Create(i);
        if (!f || !f->Write(contents[i].data(), contents[i].size()) || !f->Finish()) return false;
    }
    return true;
}

// The working folder for as long as it lives.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

// Messages told to the person, as "caption: text".
class RecordingPerson : public Person {
public:
    Answer MessageBox(const std::string& text, const std::string& caption, Icon, Buttons) override {
        said.push_back(caption + ": " + text);
        return Answer::Ok;
    }
    std::vector<std::string> said;
};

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
    std::vector<Bytes> OldSet() const { return {Old(0), Old(1), Old(2)}; }
    std::vector<Bytes> OnDisk() const {
        std::vector<Bytes> out;
        for (const std::string& t : targets) out.push_back(test::FileExists(t) ? test::ReadFile(t) : Bytes{});
        return out;
    }
    // The set a load opens, as bytes.
    static std::vector<Bytes> Opened(OpenedSet& set) {
        std::vector<Bytes> out;
        for (auto& f : set.files) out.push_back(f ? ReadAll(*f) : Bytes{});
        return out;
    }
    // What a save killed after storing its journal leaves: complete temporaries, the journal
    // naming them, the first `renamed` renames done. The set's files are named as given
    // (journalAs beside targetsAs), as the saving command spelled them.
    void KilledSave(size_t renamed, const std::string& journalAs, const std::vector<std::string>& targetsAs,
                    JournalFit fit = JournalFit::SameTargets) {
        test::FailingFiles failing;
        if (renamed < targetsAs.size())
            failing.failPlaceAt = int(renamed) + 1;
        else
            failing.failRemoveAt = 1;  // killed after the last rename, before the journal went
        FileSet set(failing, journalAs, targetsAs, fit);
        ASSERT_TRUE(set.Begin());
        std::vector<Bytes> contents;
        for (size_t i = 0; i < targetsAs.size(); ++i) contents.push_back(New(i));
        ASSERT_TRUE(Fill(set, contents));
        EXPECT_EQ(set.Commit(), renamed == targetsAs.size());
        ASSERT_TRUE(set.Stored());
        ASSERT_TRUE(test::FileExists(journal));
    }
    void KilledSave(size_t renamed) { KilledSave(renamed, journal, targets); }
    // The temporaries and such that a folder holds beside the set's files.
    std::vector<std::string> Others() const {
        std::vector<std::string> others;
        for (const std::string& n : Names(dir.path()))
            if (n != "s.a" && n != "s.b" && n != "s.c") others.push_back(n);
        return others;
    }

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
    EXPECT_EQ(OnDisk(), OldSet());
    ASSERT_TRUE(set.Commit());
    EXPECT_EQ(OnDisk(), NewSet());
    EXPECT_EQ(Others(), std::vector<std::string>{});
}

TEST_F(FileSetTest, ASetGivenUpBeforeItsCommitChangesNothing) {
    {
        FileSet set(files, journal, targets);
        ASSERT_TRUE(set.Begin());
        ASSERT_TRUE(Fill(set, {New(0), New(1)}));
    }
    EXPECT_EQ(OnDisk(), OldSet());
    EXPECT_EQ(Others(), std::vector<std::string>{});
}

TEST_F(FileSetTest, AJournalAKilledSaveLeftIsFinishedByTheNextLoad) {
    for (size_t renamed = 0; renamed <= 3; ++renamed) {
        SCOPED_TRACE(renamed);
        for (size_t i = 0; i < 3; ++i) test::WriteFile(targets[i], Old(i));
        KilledSave(renamed);
        OpenedSet set = OpenFileSet(files, journal, targets);
        EXPECT_EQ(set.found, SetFound::Finished);
        EXPECT_EQ(Opened(set), NewSet()) << "the newer version wins";
        EXPECT_EQ(Others(), std::vector<std::string>{});
    }
}

TEST_F(FileSetTest, AJournalAKilledSaveLeftIsFinishedByTheNextSaveBeforeItWrites) {
    KilledSave(1);
    FileSet set(files, journal, targets);
    ASSERT_TRUE(set.Begin());
    EXPECT_EQ(OnDisk(), NewSet());
}

TEST_F(FileSetTest, AJournalIsRecognisedHoweverThePathIsSpelled) {
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_directory_symlink(dir.path(), dir / "sub/back");
    const std::string parent = FolderOf(dir.path()), base = NameOf(dir.path());
    // How the saving command and the loading one spell the set, from which working folder.
    struct Spelling {
        const char* name;
        std::string folder;  // the working folder
        std::string prefix;  // what comes before "s.a"
    };
    const std::vector<Spelling> spellings = {
        {"absolute", dir.path(), dir.path() + "/"},
        {"relative, inside", dir.path(), ""},
        {"dot", dir.path(), "./"},
        {"from the parent", parent, base + "/"},
        {"through ..", dir.path(), "sub/../"},
        {"through a link to the folder", dir.path(), "sub/back/"},
    };
    auto spelled = [](const Spelling& s) {
        std::vector<std::string> t;
        for (const char* n : {"s.a", "s.b", "s.c"}) t.push_back(s.prefix + n);
        return t;
    };
    for (const Spelling& save : spellings)
        for (const Spelling& load : spellings) {
            if (save.name == load.name) continue;
            SCOPED_TRACE(std::string("saved ") + save.name + ", loaded " + load.name);
            for (size_t i = 0; i < 3; ++i) test::WriteFile(targets[i], Old(i));
            {
                InFolder at(save.folder);
                KilledSave(1, save.prefix + "s.j", spelled(save));
            }
            InFolder at(load.folder);
            OpenedSet set = OpenFileSet(files, load.prefix + "s.j", spelled(load));
            EXPECT_EQ(set.found, SetFound::Finished);
            EXPECT_EQ(Opened(set), NewSet());
            EXPECT_EQ(OnDisk(), NewSet());
            EXPECT_EQ(Others(), (std::vector<std::string>{"sub"}));
        }
}

TEST_F(FileSetTest, LeftoversOfTheseFilesGoAndNothingElseIsTouched) {
    // What saves killed before their journal was stored leave, and files that only look alike
    // or belong to something else: another output named like the set, a person's own names.
    std::vector<std::string> stale;
    for (size_t i = 0; i < 3; ++i) {
        auto f = files.CreateTemp(targets[i]);
        ASSERT_TRUE(f && f->Finish());
        f->Keep();
        stale.push_back(NameOf(f->TempPath()));
    }
    const std::vector<std::string> lookAlike = {"s~todo", "s.a~todo12", "s.a~1", "s.a.damaged",
                                                TempNameFor("s.png", "ab12"), TempNameFor("s", "ab12"),
                                                TempNameFor("t.a", "ab12")};
    for (const std::string& n : lookAlike) test::WriteFile(dir / n, {1});
    std::filesystem::create_directory(dir / TempNameFor("s.b", "dd00"));
    test::WriteFile(journal, {'Q', 'N', 'J', 0, 2});  // cut short: its save never got that far
    OpenedSet set = OpenFileSet(files, journal, targets);
    EXPECT_EQ(set.found, SetFound::Plain);
    EXPECT_EQ(Opened(set), OldSet());
    std::vector<std::string> left = lookAlike;
    left.push_back(TempNameFor("s.b", "dd00"));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Others(), left);
    // A save removes them too, and a temporary being written survives it.
    test::WriteFile(dir / stale[0], {1});
    auto running = files.CreateTemp(targets[1]);
    ASSERT_TRUE(running);
    FileSet save(files, journal, targets);
    ASSERT_TRUE(save.Begin());
    EXPECT_FALSE(test::FileExists(dir / stale[0]));
    EXPECT_TRUE(test::FileExists(running->TempPath()));
}

// A journal as a killed save would store it, naming temp for each target as given.
void PlantJournal(const std::string& journal, const std::vector<JournalEntry>& entries) {
    test::WriteFile(journal, *EncodeJournal(entries));
}

TEST_F(FileSetTest, AJournalThatNamesAnythingButThisProgramsTemporariesIsLeftAloneAndSaid) {
    test::TempDir outside;
    test::WriteFile(outside / "precious", {4, 2});
    const Bytes planted = {9, 9, 9, 9, 9};
    // Entry 0 is the one at fault; 1 and 2 are as a save writes them.
    struct Case {
        const char* what;
        std::function<JournalEntry()> entry;
    };
    const std::vector<Case> cases = {
        {"a temporary that is a link to a file elsewhere",
         [&] {
             const std::string t = TempNameFor("s.a", "ln00");
             std::filesystem::create_symlink(outside / "precious", dir / t);
             return JournalEntry{t, "s.a", "", 2};
         }},
        {"a temporary of another length than written",
         [&] {
             const std::string t = TempNameFor("s.a", "sz00");
             test::WriteFile(dir / t, planted);
             return JournalEntry{t, "s.a", "", 4};
         }},
        {"a temporary of another user",
         [&] {
             const std::string t = TempNameFor("s.a", "us00");
             test::WriteFile(dir / t, planted);
             EXPECT_EQ(::chown((dir / t).c_str(), 4321, 4321), 0);
             return JournalEntry{t, "s.a", "", 5};
         }},
        {"a file that is no temporary",
         [&] {
             test::WriteFile(dir / "mine", planted);
             return JournalEntry{"mine", "s.a", "", 5};
         }},
        {"another file's temporary",
         [&] {
             const std::string t = TempNameFor("s.b", "ot00");
             test::WriteFile(dir / t, planted);
             return JournalEntry{t, "s.a", "", 5};
         }},
        {"a temporary in another folder",
         [&] {
             const std::string t = TempNameFor("s.a", "fo00");
             test::WriteFile(outside / t, planted);
             return JournalEntry{"../" + NameOf(outside.path()) + "/" + t, "s.a", "", 5};
         }},
        {"a file the set does not hold",
         [&] {
             const std::string t = TempNameFor("s.z", "nm00");
             test::WriteFile(dir / t, planted);
             return JournalEntry{t, "s.z", "", 5};
         }},
        {"a keep name that is not one",
         [&] {
             const std::string t = TempNameFor("s.a", "kp00");
             test::WriteFile(dir / t, planted);
             return JournalEntry{t, "s.a", "../" + NameOf(outside.path()) + "/precious", 5};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& n : Others()) std::filesystem::remove(dir / n);
        std::vector<JournalEntry> entries = {c.entry()};
        for (size_t i = 1; i < 3; ++i) {
            const std::string t = TempNameFor(NameOf(targets[i]), "ok0" + std::to_string(i));
            test::WriteFile(dir / t, New(i));
            entries.push_back({t, NameOf(targets[i]), "", New(i).size()});
        }
        PlantJournal(journal, entries);
        std::vector<std::string> before = Others();
        before.erase(std::find(before.begin(), before.end(), "s.j"));
        const Bytes journalBytes = test::ReadFile(journal);

        OpenedSet set = OpenFileSet(files, journal, targets);
        EXPECT_EQ(set.found, SetFound::Plain);
        EXPECT_EQ(set.ignoredJournal, journal);
        EXPECT_EQ(Opened(set), OldSet());
        EXPECT_EQ(OnDisk(), OldSet());
        // Nothing it names was removed or renamed, the journal included.
        std::vector<std::string> after = Others();
        after.erase(std::find(after.begin(), after.end(), "s.j"));
        EXPECT_EQ(after, before);
        EXPECT_EQ(test::ReadFile(journal), journalBytes);
        EXPECT_EQ(test::ReadFile(outside / "precious"), (Bytes{4, 2}));

        // The next save writes the set and keeps the journal's bytes beside it.
        FileSet save(files, journal, targets);
        ASSERT_TRUE(save.Begin());
        EXPECT_EQ(save.IgnoredJournal(), journal);
        ASSERT_TRUE(Fill(save, NewSet()));
        ASSERT_TRUE(save.Commit());
        EXPECT_EQ(save.KeptJournalAs(), journal + ".damaged");
        EXPECT_EQ(OnDisk(), NewSet());
        EXPECT_EQ(test::ReadFile(journal + ".damaged"), journalBytes);
        EXPECT_FALSE(test::FileExists(journal));
        for (const std::string& n : before) EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / n))) << n;
        EXPECT_EQ(test::ReadFile(outside / "precious"), (Bytes{4, 2}));
        std::filesystem::remove(journal + ".damaged");
        for (size_t i = 0; i < 3; ++i) test::WriteFile(targets[i], Old(i));
    }
}

TEST_F(FileSetTest, AJournalOfAnEarlierVersionIsNeverActedOnAndItsTemporariesStay) {
    // Version 1: a count byte, then each temporary and target as the saving command spelled
    // them, then the check.
    const std::string t = TempNameFor("s.a", "v100");
    test::WriteFile(dir / t, New(0));
    Bytes v1 = {'Q', 'N', 'J', 0, 1, 1};
    for (const std::string& p : {dir / t, targets[0]}) {
        v1.push_back(uint8_t(p.size()));
        v1.push_back(uint8_t(p.size() >> 8));
        v1.insert(v1.end(), p.begin(), p.end());
    }
    uint32_t h = 2166136261u;
    for (const uint8_t b : v1) h = (h ^ b) * 16777619u;
    for (int k = 0; k < 4; ++k) v1.push_back(uint8_t(h >> (8 * k)));
    const std::optional<Journal> parsed = ParseJournal(v1.data(), v1.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->version, 1);
    test::WriteFile(journal, v1);
    OpenedSet set = OpenFileSet(files, journal, targets);
    EXPECT_EQ(set.ignoredJournal, journal);
    EXPECT_EQ(Opened(set), OldSet());
    EXPECT_TRUE(test::FileExists(dir / t));
}

TEST_F(FileSetTest, AFileKeptBeforeItIsReplacedIsAStepOfTheJournal) {
    const std::string keep = dir / "s.b.damaged";
    {
        FileSet set(files, journal, targets);
        ASSERT_TRUE(set.Begin());
        set.KeepOld(1, keep);
        ASSERT_TRUE(Fill(set, NewSet()));
        ASSERT_TRUE(set.Commit());
    }
    EXPECT_EQ(OnDisk(), NewSet());
    EXPECT_EQ(test::ReadFile(keep), Old(1));

    // Killed right after the file was moved aside, before its temporary took its place: the
    // next load finishes the step, and the kept file is still there.
    std::filesystem::remove(keep);
    for (size_t i = 0; i < 3; ++i) test::WriteFile(targets[i], Old(i));
    {
        test::FailingFiles failing;
        failing.failPlaceAt = 2;
        FileSet set(failing, journal, targets);
        ASSERT_TRUE(set.Begin());
        set.KeepOld(1, keep);
        ASSERT_TRUE(Fill(set, NewSet()));
        EXPECT_FALSE(set.Commit());
    }
    EXPECT_FALSE(test::FileExists(targets[1]));
    EXPECT_EQ(test::ReadFile(keep), Old(1));
    OpenedSet set = OpenFileSet(files, journal, targets);
    EXPECT_EQ(set.found, SetFound::Finished);
    EXPECT_EQ(Opened(set), NewSet());
    EXPECT_EQ(test::ReadFile(keep), Old(1));
    EXPECT_EQ(Others(), (std::vector<std::string>{"s.b.damaged"}));
}

TEST_F(FileSetTest, AFileBehindALinkIsKeptInItsOwnFolderAndTheLinkLeadsToTheNewOne) {
    std::filesystem::create_directory(dir / "store");
    std::filesystem::rename(targets[1], dir / "store/real.b");
    std::filesystem::create_symlink("store/real.b", targets[1]);
    FileSet set(files, journal, targets);
    ASSERT_TRUE(set.Begin());
    set.KeepOld(1, KeepNameFor(files, files.Resolve(targets[1])));
    ASSERT_TRUE(Fill(set, NewSet()));
    ASSERT_TRUE(set.Commit());
    EXPECT_TRUE(std::filesystem::is_symlink(targets[1]));
    EXPECT_EQ(test::ReadFile(targets[1]), New(1));
    EXPECT_EQ(test::ReadFile(dir / "store/real.b.damaged"), Old(1));
    EXPECT_EQ(Names(dir / "store"), (std::vector<std::string>{"real.b", "real.b.damaged"}));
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
        // What was read is what the targets hold once that save is done.
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(set.stamps[i]);
        const std::vector<std::optional<FileStamp>> read = set.stamps;
        // A save waits for it, then gives up without touching anything.
        FileSet save(files, journal, targets, JournalFit::SameTargets, 50);
        EXPECT_FALSE(save.Begin());
        EXPECT_EQ(files.LastError(), EWOULDBLOCK);
        EXPECT_EQ(Names(dir.path()), before);
        held.reset();
        OpenedSet finished = OpenFileSet(files, journal, targets);
        EXPECT_EQ(finished.found, SetFound::Finished);
        EXPECT_EQ(finished.stamps, read);
    }
    EXPECT_EQ(Others(), std::vector<std::string>{});
}

TEST_F(FileSetTest, ASaveStillWritingItsTemporariesIsReadAsTheFilesStand) {
    DiskFiles other;
    auto held = other.Lock(journal, true);  // created and locked, nothing stored yet
    ASSERT_TRUE(held);
    auto writing = other.CreateTemp(targets[0]);  // its temporary, half written
    OpenedSet set = OpenFileSet(files, journal, targets, 50);
    EXPECT_EQ(set.found, SetFound::Running);
    EXPECT_EQ(Opened(set), OldSet());
    EXPECT_TRUE(test::FileExists(writing->TempPath())) << "a running save's temporaries are left alone";
}

TEST_F(FileSetTest, AJournalIsFinishedWhereATargetDidNotExistBefore) {
    std::filesystem::remove(targets[2]);  // a target that was missing before the save
    KilledSave(2);
    OpenedSet set = OpenFileSet(files, journal, targets);
    EXPECT_EQ(Opened(set), NewSet());
}

TEST_F(FileSetTest, WhatWasReadIsToldFromAnyLaterVersion) {
    OpenedSet first = OpenFileSet(files, journal, targets);
    first.files.clear();
    OpenedSet again = OpenFileSet(files, journal, targets);
    EXPECT_EQ(again.stamps, first.stamps);
    // A save, even of the same bytes, is another version; so is a file changed in place.
    ASSERT_TRUE(WriteWholeFile(files, targets[0], Old(0)));
    ASSERT_EQ(::truncate(targets[2].c_str(), 1), 0);
    OpenedSet later = OpenFileSet(files, journal, targets);
    EXPECT_NE(later.stamps[0], first.stamps[0]);
    EXPECT_EQ(later.stamps[1], first.stamps[1]);
    EXPECT_NE(later.stamps[2], first.stamps[2]);
    EXPECT_EQ(files.StampOf(targets[1]), first.stamps[1]);
    std::filesystem::remove(targets[1]);
    EXPECT_EQ(OpenFileSet(files, journal, targets).stamps[1], std::nullopt);
}

TEST(KeepNames, TakenOrTooLongNamesGiveWayToTheFirstFreeShortName) {
    test::TempDir dir;
    DiskFiles files;
    for (const char* n : {"a.qno", "a.qno.damaged", "a.qno~1"}) test::WriteFile(dir / n, {1});
    EXPECT_EQ(KeepNameFor(files, dir / "a.qno"), dir / "a.qno~2");
    // With a 250-byte stem even "~1" does not fit after the extension: the stem is cut for it.
    const std::string stem(250, 's');
    EXPECT_EQ(KeepNameFor(files, dir / (stem + ".qno")), dir / (std::string(249, 's') + ".qno~1"));
    EXPECT_EQ(KeepNameFor(files, dir / (std::string(240, 't') + ".qng")), dir / (std::string(240, 't') + ".qng.damaged"));
    for (const std::string& kept : {std::string("a.qno.damaged"), std::string("a.qno~1"), std::string("a.qno~17")})
        EXPECT_TRUE(IsKeepNameOf(kept, "a.qno")) << kept;
    EXPECT_TRUE(IsKeepNameOf(std::string(249, 's') + ".qno~1", stem + ".qno"));
    for (const std::string& other : {std::string("a.qno"), std::string("a.qno~01"), std::string("a.qno~x"),
                                     std::string("a.qnt.damaged"), std::string("b.qno~1"), std::string("a.qno~")})
        EXPECT_FALSE(IsKeepNameOf(other, "a.qno")) << other;
}

TEST(SaveJournal, EntriesComeBackExactlyAndDamageReadsAsNothing) {
    const std::vector<JournalEntry> entries = {{"s.qnm~ab12cd", "s.qnm", "", 20},
                                               {"../store/real.qnt~cd34ef", "s.qnt", "../store/real.qnt.damaged",
                                                uint64_t(5) << 32}};
    const auto bytes = EncodeJournal(entries);
    ASSERT_TRUE(bytes);
    const std::optional<Journal> back = ParseJournal(bytes->data(), bytes->size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, 2);
    EXPECT_EQ(back->entries, entries);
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
    EXPECT_FALSE(EncodeJournal({{"", "s.qnm", "", 0}}));
    EXPECT_FALSE(EncodeJournal({{"t", "dir/s.qnm", "", 0}})) << "a target is a name in the journal's folder";
    EXPECT_FALSE(EncodeJournal({{"t", "..", "", 0}}));
    EXPECT_FALSE(EncodeJournal({{std::string(kMaxJournalPath + 1, 'a'), "s.qnm", "", 0}}));
}

// The outputs' own journals: a killed export of the same name is finished first, whatever
// files the new one writes.
class OutputSetTest : public FileSetTest {
protected:
    OutputSetTest() { chosen = dir / "s.c"; }
    std::string OutputJournal() const { return dir / "s.c.qns"; }
    std::string chosen;
    RecordingPerson person;
};

TEST_F(OutputSetTest, AKilledWriteOfAnOutputIsFinishedByTheNextWriteOfIt) {
    EXPECT_EQ(OutputJournalFor(chosen), OutputJournal());
    for (size_t renamed = 0; renamed <= 3; ++renamed) {
        SCOPED_TRACE(renamed);
        for (size_t i = 0; i < 3; ++i) test::WriteFile(targets[i], Old(i));
        journal = OutputJournal();
        KilledSave(renamed, OutputJournal(), targets, JournalFit::AnyTargets);
        // The next write names fewer files: the killed one is finished all the same, so every
        // file of it is its new version, never a mix.
        OutputSet set(files, person, chosen, {targets[0]});
        ASSERT_TRUE(set.Begin());
        EXPECT_EQ(OnDisk(), NewSet());
        ASSERT_TRUE(Fill(set, {Old(0)}));
        ASSERT_TRUE(set.Commit());
        EXPECT_EQ(OnDisk(), (std::vector<Bytes>{Old(0), New(1), New(2)}));
        EXPECT_EQ(Others(), std::vector<std::string>{});
    }
    EXPECT_EQ(person.said, std::vector<std::string>{});
}

TEST_F(OutputSetTest, AFileLeftOutStaysAsItIsAndTheOthersAreReplaced) {
    OutputSet set(files, person, chosen, targets);
    ASSERT_TRUE(set.Begin());
    ASSERT_TRUE(Fill(set, NewSet()));
    set.Leave(1);
    ASSERT_TRUE(set.Commit());
    EXPECT_EQ(OnDisk(), (std::vector<Bytes>{New(0), Old(1), New(2)}));
    EXPECT_EQ(Others(), std::vector<std::string>{});
}

TEST_F(OutputSetTest, TwoWritesOfOneOutputTakeTurns) {
    OutputSet first(files, person, chosen, targets);
    ASSERT_TRUE(first.Begin());
    DiskFiles elsewhere;
    FileSet second(elsewhere, OutputJournal(), targets, JournalFit::AnyTargets, 50);
    EXPECT_FALSE(second.Begin());
    EXPECT_EQ(elsewhere.LastError(), EWOULDBLOCK);
}

TEST_F(OutputSetTest, AJournalThatIsNotOursIsKeptAndSaid) {
    PlantJournal(OutputJournal(), {{"mine", "s.a", "", 1}});
    test::WriteFile(dir / "mine", {1});
    size_t failed = 9;
    ASSERT_TRUE(WriteOutputSet(files, person, chosen, {{targets[0], New(0)}, {targets[1], New(1)}}, &failed));
    EXPECT_EQ(OnDisk(), (std::vector<Bytes>{New(0), New(1), Old(2)}));
    EXPECT_EQ(person.said, (std::vector<std::string>{"Warning: " + IgnoredJournalText(OutputJournal(),
                                                                                       OutputJournal() + ".damaged")}));
    EXPECT_EQ(Others(), (std::vector<std::string>{"mine", "s.c.qns.damaged"}));
}

}  // namespace
}  // namespace qnm

#pragma once
// Several files that belong together (a project's four, one export's set) replaced as one.
// Every file is written to a temporary first; only when all are complete are they renamed
// into place. The journal, locked (flock) by the writer from before the first temporary to
// after the last rename, names the temporaries once they are complete (and where a file that
// must not be lost goes first), so the renames are one step even across a kill or a full
// disk: whoever finds such a journal unlocked finishes the renames.
//
// What is never touched: a journal is acted on only when every temporary it names is a
// regular file of this program's user, of the length it wrote, named as this program names
// the temporaries of that very target, beside it; any other whole journal is left as it is
// (and reported by the caller), and the files it names are spared by every sweep. A sweep of
// stale temporaries removes only this program's temporaries of the set's own targets that
// nobody holds locked (RemoveStaleTemps).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/save_journal.h"

namespace qnm {

// How long a save or a load waits for another program's save to let go of the journal.
constexpr int kJournalWaitMs = 2000;

// How a journal's entries must fit the set before it is acted on.
enum class JournalFit {
    SameTargets,  // a project's journal: exactly these targets, in this order
    AnyTargets,   // an output's journal: files in its folder, whatever set the last write had
};

// Where a file that must not be lost is kept (in its own folder): name + ".damaged", or, where
// that is taken or too long, the first free short name name + "~1", "~2" and so on (the stem
// cut where even that name would be too long). path is taken as it is (links not followed).
std::string KeepNameFor(Files& files, const std::string& path);
// True when candidate is a name KeepNameFor can give for a file called name.
bool IsKeepNameOf(const std::string& candidate, const std::string& name);

// The message that tells the person a journal was left alone: "%s\nThis journal names files
// that are not this program's temporaries of these files; nothing it names was touched, and
// it was left as it is." or, with keptAs, "...and it was kept as %s.".
std::string IgnoredJournalText(const std::string& journal, const std::string& keptAs = {});

class FileSet {
public:
    // files outlives the set. journal is the journal's path, beside the targets; targets are
    // the files to replace (all in the journal's folder), in the order their renames are done.
    FileSet(Files& files, std::string journal, std::vector<std::string> targets,
            JournalFit fit = JournalFit::SameTargets, int waitMs = kJournalWaitMs);
    // A set that was not committed leaves every target as it was and removes its temporaries,
    // unless its journal was stored: then the journal and the temporaries it names stay for
    // the next load or write to finish.
    ~FileSet();
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // Gets ready to write: takes the journal's lock (waiting up to waitMs for another writer),
    // finishes a journal a killed write left, and removes the stale temporaries of these
    // targets. False, with the reason in Files::LastError, when the journal cannot be had or
    // a killed write's renames cannot be finished (the caller reports it for the first
    // target).
    bool Begin();
    // The file now at target i (after links) is kept under keepAs, in its own folder, before
    // the temporary replaces it: a step of the journal like the renames.
    void KeepOld(size_t i, std::string keepAs);
    // The temporary for target i, to be written and finished by the caller; null when it
    // cannot be created (the reason in Files::LastError).
    OutFile* Create(size_t i);
    // Target i is not written this time: it stays as it is, and its temporary goes.
    void Leave(size_t i);
    // Every temporary created and finished: the journal is stored, the kept files and the
    // temporaries are renamed into place, the journal goes. True when all are in place. On
    // false, FailedTarget() is the index of the target whose step failed (-1 when it was the
    // journal's).
    bool Commit();
    int FailedTarget() const { return failed_; }
    // True once the journal is stored: from then on the targets hold, or will hold once the
    // next load or write finishes the renames, what the temporaries hold.
    bool Stored() const { return stored_; }
    // The version each target has once committed (what the renames put there), by target;
    // nothing for a target left out. Read once Stored().
    const std::vector<std::optional<FileStamp>>& PlacedStamps() const { return placed_; }
    // A whole journal Begin found and would not act on: "" when there was none, else the
    // journal's path; KeptJournalAs() is where Commit kept a copy of it before storing its own.
    const std::string& IgnoredJournal() const { return ignored_; }
    const std::string& KeptJournalAs() const { return keptJournal_; }

private:
    Files& files_;
    std::string journal_;
    std::vector<std::string> targets_;
    JournalFit fit_;
    int waitMs_;
    std::unique_ptr<LockedFile> lock_;
    std::vector<std::unique_ptr<OutFile>> temps_;
    std::vector<std::string> keep_;
    std::vector<bool> left_;
    std::vector<std::optional<FileStamp>> placed_;
    // Names the ignored journal mentions, spared by the sweeps; its bytes, kept by Commit.
    std::vector<std::string> spared_;
    std::vector<uint8_t> ignoredBytes_;
    std::string ignored_;
    std::string keptJournal_;
    bool unfinished_ = false;  // Begin found a killed write's journal it could not finish
    bool stored_ = false;
    bool committed_ = false;
    int failed_ = -1;
};

// How a load found a set.
enum class SetFound {
    Plain,       // no journal left: the files as they are
    Finished,    // a killed save's journal was found and its renames done first
    Running,     // another program's save holds the journal: the complete set it names was read
    Unfinished,  // a whole journal whose renames cannot be done here (read-only folder): read
                 // from its temporaries without renaming
};

struct OpenedSet {
    SetFound found = SetFound::Plain;
    // One per target, in order: the file to read for it (the target itself or the temporary
    // a journal names for it); null when it cannot be opened, the reason in errors.
    std::vector<std::unique_ptr<InFile>> files;
    std::vector<int> errors;
    // The version read for each target (the temporary's, which its target takes when it is
    // renamed); nothing when there was none.
    std::vector<std::optional<FileStamp>> stamps;
    // A whole journal that was not acted on (see IgnoredJournalText): it stays, and nothing it
    // names was touched; "" when there was none.
    std::string ignoredJournal;
};

// Opens a set for reading so that what is read is one whole version of it, never a mix:
// finishes or honours a journal as above and, where the folder can be written, removes the
// stale temporaries of these targets. A save that is running is left alone.
OpenedSet OpenFileSet(Files& files, const std::string& journal, const std::vector<std::string>& targets,
                      int waitMs = kJournalWaitMs);

// One rename a journal asks for, its paths made absolute.
struct JournalStep {
    std::string temp;
    std::string target;  // the file the target's name leads to (links followed)
    std::string keep;    // "" when nothing is kept
    uint64_t size = 0;
};

// What a journal's bytes say for a set.
struct JournalVerdict {
    enum Kind {
        None,     // empty, cut or damaged: nothing to do
        Act,      // whole, and naming only this program's temporaries of these targets
        Refused,  // whole, and naming something else: never acted on
    } kind = None;
    std::vector<JournalStep> steps;    // Act: the renames, in order
    std::vector<std::string> spared;   // Refused: the names it mentions
};

// Judges a journal's bytes against the set (journal's path and targets) as the rules above say.
JournalVerdict JudgeJournal(Files& files, const std::vector<uint8_t>& bytes, const std::string& journal,
                            const std::vector<std::string>& targets, JournalFit fit = JournalFit::SameTargets);

}  // namespace qnm

#pragma once
// Several files that belong together (a project's four, one export's set) replaced as one.
// Every file is written to a temporary first; only when all are complete are they renamed
// into place. With a journal, the renames are one step even across a kill or a full disk:
// the journal, locked (flock) by the save from before the first temporary to after the last
// rename, names the temporaries once they are complete, and whoever finds such a journal
// unlocked finishes the renames. Without one (exports), a kill during the renames can leave a
// mix that the next write of the same set replaces.

#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/save_journal.h"

namespace qnm {

// How long a save or a load waits for another program's save to let go of the journal.
constexpr int kJournalWaitMs = 2000;

class FileSet {
public:
    // files outlives the set. journal is the journal's path ("" for a set without one);
    // targets are the files to replace, in the order their renames are done.
    FileSet(Files& files, std::string journal, std::vector<std::string> targets, int waitMs = kJournalWaitMs);
    // A set that was not committed leaves every target as it was and removes its temporaries,
    // unless its journal was stored: then the journal and the temporaries it names stay for
    // the next load or save to finish.
    ~FileSet();
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // Gets ready to write: takes the journal's lock (waiting up to waitMs for another save),
    // finishes a journal a killed save left, and removes the temporaries crashed saves of
    // these targets left behind. False, with the reason in Files::LastError, when the journal
    // cannot be had (the caller reports it for the first target). A set without a journal
    // has nothing to get ready.
    bool Begin();
    // The temporary for target i, to be written and finished by the caller; null when it
    // cannot be created (the reason in Files::LastError).
    OutFile* Create(size_t i);
    // Every temporary created and finished: the journal is stored, the temporaries are renamed
    // into place, the journal goes. True when all are in place. On false, FailedTarget() is
    // the index of the target whose step failed (-1 when it was the journal's).
    bool Commit();
    int FailedTarget() const { return failed_; }

private:
    Files& files_;
    std::string journal_;
    std::vector<std::string> targets_;
    int waitMs_;
    std::unique_ptr<LockedFile> lock_;
    std::vector<std::unique_ptr<OutFile>> temps_;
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
    // a journal names for it); null when it cannot be opened.
    std::vector<std::unique_ptr<InFile>> files;
};

// Opens a set for reading so that what is read is one whole version of it, never a mix:
// finishes or honours a journal as above and, where the folder can be written, removes the
// temporaries crashed saves left. A save that is running is left alone.
OpenedSet OpenFileSet(Files& files, const std::string& journal, const std::vector<std::string>& targets,
                      int waitMs = kJournalWaitMs);

// The journal's entries when they are exactly a rename of a temporary beside each of the
// targets (after links), in order; nothing otherwise. A journal that names anything else is
// never acted on.
std::optional<std::vector<JournalEntry>> CheckJournal(Files& files, const std::vector<uint8_t>& bytes,
                                                      const std::vector<std::string>& targets);

}  // namespace qnm

#pragma once
// The files one export writes together (the layer files and their include file, the game
// data and its include files, a Tiled map with its tileset and picture, the objects' BMP
// files) replaced as one, across a kill too. Every export that writes more than one file goes
// through this.
//
//     OutputSet set(files, person, chosen, targets);
//     if (!set.Begin()) ... "Can't create file <targets[0]>" with files.LastError()
//     for each i: OutFile* f = set.Create(i); write it; f->Finish();  (or set.Leave(i))
//     if (!set.Commit()) ... the step of target set.FailedTarget() failed (-1: the journal)
//
// or, for files already in memory, WriteOutputSet. All temporaries are complete before any
// target changes; then a journal beside the chosen file (OutputJournalFor) names them and
// the renames are done. A kill at any moment leaves, once the same output is written again,
// the whole old set or the whole new one: the next write of it finishes the renames a killed
// write began (a killed write that had not stored its journal changed nothing, and its
// temporaries are removed) before it writes its own. Two writes of the same output at once
// take turns (the second waits for the journal, then gives up with "Another program is saving
// these files").

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_set.h"
#include "platform/files.h"
#include "platform/person.h"

namespace qnm {

// The journal of the outputs written for chosen (the file the person named): its name with
// ".qns" after it, in its folder (SideName keeps a long one within a folder's limit).
std::string OutputJournalFor(const std::string& chosen);

class OutputSet {
public:
    // files and person outlive the set; targets are the files to write, all in chosen's
    // folder, in the order they are renamed. A journal it finds and will not act on (see
    // IgnoredJournalText) is reported to person as a warning.
    OutputSet(Files& files, Person& person, const std::string& chosen, std::vector<std::string> targets);

    // Takes the journal, finishes a killed write of this output and removes the stale
    // temporaries of these targets; false, with the reason in Files::LastError, when another
    // write of it holds the journal or the killed write's renames can't be done.
    bool Begin() { return set_.Begin(); }
    // The temporary for target i, to be written and finished by the caller; null when it
    // can't be created (the reason in Files::LastError).
    OutFile* Create(size_t i) { return set_.Create(i); }
    // Target i is left as it is this time.
    void Leave(size_t i) { set_.Leave(i); }
    // Puts every temporary in place as one step; true when all are. On false, FailedTarget()
    // is the index of the target whose step failed, -1 for the journal's.
    bool Commit();
    int FailedTarget() const { return set_.FailedTarget(); }

private:
    Person& person_;
    FileSet set_;
};

// A file's path and its bytes.
using OutputFiles = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Writes outputs as one OutputSet for chosen; true when all are in place. On false *failed is
// the index of the file whose step failed (0 when it was the journal's) and the reason is in
// Files::LastError; nothing is shown but the warning of an ignored journal.
bool WriteOutputSet(Files& files, Person& person, const std::string& chosen, const OutputFiles& outputs,
                    size_t* failed);

}  // namespace qnm

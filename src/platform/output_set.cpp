/*
 * Wraps a FileSet so that one export's files are replaced together, with its journal named after
 * the chosen file. WriteOutputSet drives the whole sequence for bytes in memory: Begin, then
 * Create, Write and Finish for each file, then one Commit.
 */
#include "platform/output_set.h"

namespace qnm {
namespace {

std::vector<std::string> PathsOf(const OutputFiles& outputs) {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : outputs) paths.push_back(path);
    return paths;
}

}  // namespace

std::string OutputJournalFor(const std::string& chosen) {
    return JoinPath(FolderOf(chosen), SideName(NameOf(chosen), ".qns"));
}

OutputSet::OutputSet(Files& files, Person& person, const std::string& chosen, std::vector<std::string> targets)
    : person_(person), set_(files, OutputJournalFor(chosen), std::move(targets), JournalFit::AnyTargets) {}

bool OutputSet::Commit() {
    const bool done = set_.Commit();
    // Reported whether or not the commit succeeded, and after it, so the renames don't wait for an
    // answer.
    if (!set_.IgnoredJournal().empty())
        person_.MessageBox(IgnoredJournalText(set_.IgnoredJournal(), set_.KeptJournalAs()), "Warning", Icon::Warning);
    return done;
}

bool WriteOutputSet(Files& files, Person& person, const std::string& chosen, const OutputFiles& outputs,
                    size_t* failed) {
    OutputSet set(files, person, chosen, PathsOf(outputs));
    // Clears an earlier operation's reason, so a failure that notes none isn't explained by a
    // stale one.
    files.NoteError(0);
    *failed = 0;
    if (!set.Begin()) return false;
    for (size_t i = 0; i < outputs.size(); ++i) {
        OutFile* out = set.Create(i);
        if (!out || !out->Write(outputs[i].second.data(), outputs[i].second.size()) || !out->Finish()) {
            *failed = i;
            return false;
        }
    }
    // PathsOf keeps the order of outputs, so a failed target's index is also its index there.
    if (set.Commit()) return true;
    *failed = set.FailedTarget() < 0 ? 0 : size_t(set.FailedTarget());
    return false;
}

}  // namespace qnm

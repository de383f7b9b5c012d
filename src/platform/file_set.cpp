#include "platform/file_set.h"

#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

namespace qnm {
namespace {

constexpr auto kPollStep = std::chrono::milliseconds(10);

// Takes the journal's lock, polling while another save holds it, for at most waitMs.
std::unique_ptr<LockedFile> LockWaiting(Files& files, const std::string& journal, int waitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        auto lock = files.Lock(journal, true);
        if (lock || files.LastError() != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) return lock;
        std::this_thread::sleep_for(kPollStep);
    }
}

std::vector<std::string> ResolveAll(Files& files, const std::vector<std::string>& targets) {
    std::vector<std::string> resolved;
    for (const std::string& t : targets) resolved.push_back(files.Resolve(t));
    return resolved;
}

// Does the renames a journal names, skipping those already done. False when one fails.
bool FinishJournal(Files& files, const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& e : entries)
        if (files.Exists(e.temp) && !files.Rename(e.temp, e.target)) return false;
    return true;
}

// Removes the temporaries of these targets that no journal being honoured names: what writes
// that were killed or failed before their journal was stored left behind.
void RemoveLeftovers(Files& files, const std::vector<std::string>& resolved) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const std::string& target : resolved) {
        const std::string folder = FolderOf(target);
        const std::string stem = TempStem(NameOf(target));
        if (!seen.insert({folder, stem}).second) continue;
        for (const std::string& name : files.ListFolder(folder))
            if (IsTempName(name, stem)) files.Remove(JoinPath(folder, name));
    }
}

// The journal's bytes read without its lock (another program holds it); empty when absent.
std::vector<uint8_t> PeekJournal(Files& files, const std::string& journal) {
    return ReadWholeFile(files, journal, kMaxJournalBytes).value_or(std::vector<uint8_t>{});
}

std::vector<std::unique_ptr<InFile>> OpenTargets(Files& files, const std::vector<std::string>& targets) {
    std::vector<std::unique_ptr<InFile>> opened;
    for (const std::string& t : targets) opened.push_back(files.OpenRead(t));
    return opened;
}

// Each entry's temporary where it is still there, else its target (already renamed).
std::vector<std::unique_ptr<InFile>> OpenJournalSet(Files& files, const std::vector<JournalEntry>& entries,
                                                    const std::vector<std::string>& targets) {
    std::vector<std::unique_ptr<InFile>> opened;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto f = files.OpenRead(entries[i].temp);
        opened.push_back(f ? std::move(f) : files.OpenRead(targets[i]));
    }
    return opened;
}

// The set while another program's save holds the journal: the temporaries its whole journal
// names, or, while that journal is not yet stored, the targets as they are (its renames have
// not begun). The journal is read again after the targets are open, so a save that stored it
// meanwhile is read from its temporaries instead.
OpenedSet OpenDuringSave(Files& files, const std::string& journal, const std::vector<std::string>& targets) {
    OpenedSet set;
    set.found = SetFound::Running;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::vector<uint8_t> before = PeekJournal(files, journal);
        if (auto entries = CheckJournal(files, before, targets)) {
            set.files = OpenJournalSet(files, *entries, targets);
            return set;
        }
        set.files = OpenTargets(files, targets);
        if (PeekJournal(files, journal) == before) return set;
    }
    return set;
}

}  // namespace

std::optional<std::vector<JournalEntry>> CheckJournal(Files& files, const std::vector<uint8_t>& bytes,
                                                      const std::vector<std::string>& targets) {
    auto entries = ParseJournal(bytes.data(), bytes.size());
    if (!entries || entries->size() != targets.size()) return std::nullopt;
    for (size_t i = 0; i < targets.size(); ++i) {
        const JournalEntry& e = (*entries)[i];
        const std::string target = files.Resolve(targets[i]);
        if (e.target != target || FolderOf(e.temp) != FolderOf(target) ||
            !IsTempName(NameOf(e.temp), TempStem(NameOf(target))))
            return std::nullopt;
    }
    return entries;
}

FileSet::FileSet(Files& files, std::string journal, std::vector<std::string> targets, int waitMs)
    : files_(files), journal_(std::move(journal)), targets_(std::move(targets)), waitMs_(waitMs) {
    temps_.resize(targets_.size());
}

FileSet::~FileSet() {
    if (committed_) return;
    if (stored_) {
        // The journal names complete temporaries: whoever comes next finishes the renames.
        for (auto& t : temps_)
            if (t) t->Keep();
        return;
    }
    temps_.clear();
    if (lock_) lock_->Remove();
}

bool FileSet::Begin() {
    if (!journal_.empty()) {
        lock_ = LockWaiting(files_, journal_, waitMs_);
        if (!lock_) return false;
        const auto bytes = lock_->ReadAll(kMaxJournalBytes);
        if (bytes) {
            if (auto entries = CheckJournal(files_, *bytes, targets_); entries && !FinishJournal(files_, *entries))
                return false;
        }
    }
    // Only a journaled set knows no other write of these names is under way.
    if (lock_) RemoveLeftovers(files_, ResolveAll(files_, targets_));
    return true;
}

OutFile* FileSet::Create(size_t i) {
    if (i >= temps_.size()) return nullptr;
    temps_[i] = files_.CreateTemp(targets_[i]);
    return temps_[i].get();
}

bool FileSet::Commit() {
    failed_ = -1;
    for (size_t i = 0; i < temps_.size(); ++i)
        if (!temps_[i]) {
            failed_ = int(i);
            files_.NoteError(0);
            return false;
        }
    if (lock_) {
        std::vector<JournalEntry> entries;
        for (const auto& t : temps_) entries.push_back({t->TempPath(), t->TargetPath()});
        const auto bytes = EncodeJournal(entries);
        if (!bytes) {
            files_.NoteError(ENAMETOOLONG);
            return false;
        }
        if (!lock_->Store(*bytes)) return false;
        stored_ = true;
    }
    for (size_t i = 0; i < temps_.size(); ++i) {
        if (!files_.Place(*temps_[i])) {
            failed_ = int(i);
            return false;
        }
    }
    committed_ = true;
    // Everything is in place; a journal that cannot be removed names only temporaries that
    // are gone, and the next load or save removes it.
    if (lock_) lock_->Remove();
    return true;
}

OpenedSet OpenFileSet(Files& files, const std::string& journal, const std::vector<std::string>& targets,
                      int waitMs) {
    // The journal is taken even when none is left, so no save starts renaming while the set
    // is being opened; where the folder cannot be written there is nothing to take.
    auto lock = LockWaiting(files, journal, waitMs);
    if (!lock) {
        if (files.LastError() == EWOULDBLOCK) return OpenDuringSave(files, journal, targets);
        OpenedSet plain;
        plain.files = OpenTargets(files, targets);
        return plain;
    }
    OpenedSet set;
    const auto bytes = lock->ReadAll(kMaxJournalBytes);
    if (auto entries = bytes ? CheckJournal(files, *bytes, targets) : std::nullopt) {
        if (!FinishJournal(files, *entries)) {
            // The journal stays for a load where the renames can be done.
            set.found = SetFound::Unfinished;
            set.files = OpenJournalSet(files, *entries, targets);
            return set;
        }
        set.found = SetFound::Finished;
    }
    RemoveLeftovers(files, ResolveAll(files, targets));
    set.files = OpenTargets(files, targets);
    lock->Remove();
    return set;
}

}  // namespace qnm

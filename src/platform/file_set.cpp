#include "platform/file_set.h"

#include <cerrno>
#include <chrono>
#include <thread>


namespace qnm {
namespace {

constexpr auto kPollStep = std::chrono::milliseconds(10);

// Takes the journal's lock, polling while another writer holds it, for at most waitMs.
std::unique_ptr<LockedFile> LockWaiting(Files& files, const std::string& journal, int waitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        auto lock = files.Lock(journal, true);
        if (lock || files.LastError() != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) return lock;
        std::this_thread::sleep_for(kPollStep);
    }
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// to, relative to the folder from; both absolute and canonical.
std::string RelativeTo(const std::string& from, const std::string& to) {
    const std::vector<std::string> a = Split(from), b = Split(to);
    size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
    std::string rel;
    for (size_t i = common; i < a.size(); ++i) rel += "../";
    for (size_t i = common; i < b.size(); ++i) rel += b[i] + (i + 1 < b.size() ? "/" : "");
    return rel;
}

// The file a path leads to, links followed, as an absolute canonical path.
std::string CanonicalTarget(Files& files, const std::string& path) {
    return files.Canonical(files.Resolve(path));
}

// The journal's own folder, canonical: what every name in it is relative to.
std::string JournalFolder(Files& files, const std::string& journal) {
    return FolderOf(files.Canonical(journal));
}

// Does the renames a journal names, skipping those already done; a file to keep goes to its
// name first (or to the next free one, should that have been taken since). False when a step
// fails.
bool FinishSteps(Files& files, const std::vector<JournalStep>& steps) {
    for (const JournalStep& s : steps) {
        if (!files.Facts(s.temp).present) continue;
        if (!s.keep.empty() && files.Facts(s.target).present) {
            const std::string dest = files.Facts(s.keep).present ? KeepNameFor(files, s.target) : s.keep;
            if (!files.Rename(s.target, dest)) return false;
        }
        if (!files.Rename(s.temp, s.target)) return false;
    }
    return true;
}

void SweepTargets(Files& files, const std::vector<std::string>& targets, const std::vector<std::string>& spared) {
    RemoveStaleTemps(files, targets, spared);
}

// The journal's bytes read without its lock (another program holds it); empty when absent.
std::vector<uint8_t> PeekJournal(Files& files, const std::string& journal) {
    return ReadWholeFile(files, journal, kMaxJournalBytes).value_or(std::vector<uint8_t>{});
}

// Opens path for target i of set, noting the reason or the version read.
void OpenInto(Files& files, OpenedSet& set, const std::string& path) {
    files.NoteError(0);
    auto f = files.OpenRead(path);
    set.errors.push_back(f ? 0 : files.LastError());
    set.stamps.push_back(f ? std::optional<FileStamp>(f->Stamp()) : files.StampOf(path));
    set.files.push_back(std::move(f));
}

void OpenTargets(Files& files, OpenedSet& set, const std::vector<std::string>& targets) {
    set.files.clear();
    set.errors.clear();
    set.stamps.clear();
    for (const std::string& t : targets) OpenInto(files, set, t);
}

// Each step's temporary where it is still there, else its target (already renamed).
void OpenJournalSet(Files& files, OpenedSet& set, const std::vector<JournalStep>& steps,
                    const std::vector<std::string>& targets) {
    set.files.clear();
    set.errors.clear();
    set.stamps.clear();
    for (size_t i = 0; i < steps.size(); ++i)
        OpenInto(files, set, files.Facts(steps[i].temp).present ? steps[i].temp : targets[i]);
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
        const JournalVerdict v = JudgeJournal(files, before, journal, targets);
        if (v.kind == JournalVerdict::Act) {
            OpenJournalSet(files, set, v.steps, targets);
            return set;
        }
        OpenTargets(files, set, targets);
        if (PeekJournal(files, journal) == before) return set;
    }
    return set;
}

// KeepNameFor's n-th choice for a file called name: 0 is name + ".damaged" where it fits.
std::optional<std::string> KeepChoice(const std::string& name, unsigned n) {
    if (n == 0) {
        const std::string damaged = name + ".damaged";
        if (damaged.size() <= kNameMax) return damaged;
        return std::nullopt;
    }
    const std::string suffix = "~" + std::to_string(n);
    // Where even that is too long, the stem is cut to make room for it; the extension still
    // says what the file was.
    std::string kept = name + suffix;
    if (kept.size() > kNameMax) {
        const size_t over = kept.size() - kNameMax, dot = name.rfind('.');
        kept = dot != std::string::npos && dot > over ? name.substr(0, dot - over) + name.substr(dot) + suffix
                                                      : name.substr(0, name.size() - over) + suffix;
    }
    return kept;
}

}  // namespace

std::string KeepNameFor(Files& files, const std::string& path) {
    const std::string folder = FolderOf(path), name = NameOf(path);
    for (unsigned n = 0;; ++n) {
        const std::optional<std::string> kept = KeepChoice(name, n);
        if (kept && !files.Facts(JoinPath(folder, *kept)).present) return JoinPath(folder, *kept);
    }
}

bool IsKeepNameOf(const std::string& candidate, const std::string& name) {
    if (candidate == KeepChoice(name, 0)) return true;
    const size_t tilde = candidate.rfind('~');
    if (tilde == std::string::npos || tilde + 1 == candidate.size() || candidate.size() - tilde > 10 ||
        candidate[tilde + 1] == '0')
        return false;
    unsigned n = 0;
    for (size_t i = tilde + 1; i < candidate.size(); ++i) {
        if (candidate[i] < '0' || candidate[i] > '9') return false;
        n = n * 10 + unsigned(candidate[i] - '0');
    }
    return KeepChoice(name, n) == candidate;
}

std::string IgnoredJournalText(const std::string& journal, const std::string& keptAs) {
    const std::string start =
        journal + "\nThis journal names files that are not this program's temporaries of these files; nothing it "
                  "names was touched, and it was ";
    return keptAs.empty() ? start + "left as it is." : start + "kept as " + keptAs + ".";
}

JournalVerdict JudgeJournal(Files& files, const std::vector<uint8_t>& bytes, const std::string& journal,
                            const std::vector<std::string>& targets, JournalFit fit) {
    JournalVerdict verdict;
    const std::optional<Journal> parsed = ParseJournal(bytes.data(), bytes.size());
    if (!parsed) return verdict;
    auto refuse = [&] {
        JournalVerdict refused;
        refused.kind = JournalVerdict::Refused;
        for (const JournalEntry& e : parsed->entries)
            for (const std::string* p : {&e.temp, &e.keep})
                if (!p->empty()) refused.spared.push_back(NameOf(*p));
        return refused;
    };
    if (parsed->version != 2) return refuse();
    if (fit == JournalFit::SameTargets && parsed->entries.size() != targets.size()) return refuse();
    const std::string folder = JournalFolder(files, journal);
    for (size_t i = 0; i < parsed->entries.size(); ++i) {
        const JournalEntry& e = parsed->entries[i];
        if (fit == JournalFit::SameTargets && e.target != NameOf(targets[i])) return refuse();
        JournalStep step;
        step.target = CanonicalTarget(files, JoinPath(FolderOf(journal), e.target));
        step.temp = files.Canonical(JoinPath(folder, e.temp));
        step.size = e.size;
        // Only this program's temporary of that very file, beside it, as it was written.
        if (FolderOf(step.temp) != FolderOf(step.target) || !IsTempNameOf(NameOf(step.temp), NameOf(step.target)))
            return refuse();
        const FileFacts temp = files.Facts(step.temp);
        if (temp.present && (!temp.ownRegular || temp.size != e.size)) return refuse();
        if (!e.keep.empty()) {
            step.keep = files.Canonical(JoinPath(folder, e.keep));
            if (FolderOf(step.keep) != FolderOf(step.target) || !IsKeepNameOf(NameOf(step.keep), NameOf(step.target)))
                return refuse();
        }
        verdict.steps.push_back(std::move(step));
    }
    verdict.kind = JournalVerdict::Act;
    return verdict;
}

FileSet::FileSet(Files& files, std::string journal, std::vector<std::string> targets, JournalFit fit, int waitMs)
    : files_(files), journal_(std::move(journal)), targets_(std::move(targets)), fit_(fit), waitMs_(waitMs) {
    temps_.resize(targets_.size());
    keep_.resize(targets_.size());
    left_.resize(targets_.size());
    placed_.resize(targets_.size());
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
    // A journal that is not ours to act on, or whose renames could not be finished, stays.
    if (lock_ && ignored_.empty() && !unfinished_) lock_->Remove();
}

bool FileSet::Begin() {
    lock_ = LockWaiting(files_, journal_, waitMs_);
    if (!lock_) return false;
    const auto bytes = lock_->ReadAll(kMaxJournalBytes);
    if (bytes && !bytes->empty()) {
        const JournalVerdict v = JudgeJournal(files_, *bytes, journal_, targets_, fit_);
        if (v.kind == JournalVerdict::Act && !FinishSteps(files_, v.steps)) {
            unfinished_ = true;
            return false;
        }
        if (v.kind == JournalVerdict::Refused) {
            ignored_ = journal_;
            spared_ = v.spared;
            ignoredBytes_ = *bytes;
        }
    }
    SweepTargets(files_, targets_, spared_);
    return true;
}

void FileSet::KeepOld(size_t i, std::string keepAs) {
    if (i < keep_.size()) keep_[i] = std::move(keepAs);
}

OutFile* FileSet::Create(size_t i) {
    if (i >= temps_.size()) return nullptr;
    left_[i] = false;
    temps_[i] = files_.CreateTemp(targets_[i]);
    return temps_[i].get();
}

void FileSet::Leave(size_t i) {
    if (i >= temps_.size()) return;
    left_[i] = true;
    temps_[i].reset();
}

bool FileSet::Commit() {
    failed_ = -1;
    for (size_t i = 0; i < temps_.size(); ++i)
        if (!left_[i] && !temps_[i]) {
            failed_ = int(i);
            files_.NoteError(0);
            return false;
        }
    if (!lock_) {
        files_.NoteError(0);
        return false;
    }
    const std::string folder = JournalFolder(files_, journal_);
    std::vector<JournalEntry> entries;
    for (size_t i = 0; i < temps_.size(); ++i) {
        if (left_[i]) continue;
        const std::string& temp = temps_[i]->TempPath();
        JournalEntry e;
        e.temp = RelativeTo(folder, files_.Canonical(temp));
        e.target = NameOf(targets_[i]);
        if (!keep_[i].empty()) e.keep = RelativeTo(folder, files_.Canonical(keep_[i]));
        e.size = files_.Facts(temp).size;
        entries.push_back(std::move(e));
        placed_[i] = files_.StampOf(temp);
    }
    if (entries.empty()) {
        committed_ = true;
        lock_->Remove();
        return true;
    }
    const auto bytes = EncodeJournal(entries);
    if (!bytes) {
        files_.NoteError(ENAMETOOLONG);
        return false;
    }
    // The journal that was not ours is kept before ours takes its place.
    if (!ignoredBytes_.empty()) {
        keptJournal_ = KeepNameFor(files_, journal_);
        if (!WriteWholeFile(files_, keptJournal_, ignoredBytes_)) return false;
        ignoredBytes_.clear();
    }
    if (!lock_->Store(*bytes)) return false;
    stored_ = true;
    for (size_t i = 0; i < temps_.size(); ++i) {
        if (left_[i]) continue;
        const std::string& target = temps_[i]->TargetPath();
        if (!keep_[i].empty() && files_.Facts(target).present) {
            const std::string dest = files_.Facts(keep_[i]).present ? KeepNameFor(files_, target) : keep_[i];
            if (!files_.Rename(target, dest)) {
                failed_ = int(i);
                return false;
            }
        }
        if (!files_.Place(*temps_[i])) {
            failed_ = int(i);
            return false;
        }
    }
    committed_ = true;
    SweepTargets(files_, targets_, spared_);
    // Everything is in place; a journal that cannot be removed names only temporaries that
    // are gone, and the next load or write removes it.
    lock_->Remove();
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
        OpenTargets(files, plain, targets);
        return plain;
    }
    OpenedSet set;
    const auto bytes = lock->ReadAll(kMaxJournalBytes);
    const JournalVerdict v =
        bytes && !bytes->empty() ? JudgeJournal(files, *bytes, journal, targets) : JournalVerdict{};
    if (v.kind == JournalVerdict::Act) {
        if (!FinishSteps(files, v.steps)) {
            // The journal stays for a load where the renames can be done.
            set.found = SetFound::Unfinished;
            OpenJournalSet(files, set, v.steps, targets);
            return set;
        }
        set.found = SetFound::Finished;
    }
    if (v.kind == JournalVerdict::Refused) set.ignoredJournal = journal;
    SweepTargets(files, targets, v.spared);
    OpenTargets(files, set, targets);
    if (v.kind != JournalVerdict::Refused) lock->Remove();
    return set;
}

}  // namespace qnm

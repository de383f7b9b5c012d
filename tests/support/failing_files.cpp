/*
 * Passes file operations on to DiskFiles unless Fails picks the call as the one to break.
 * OpenRead, CreateTemp and Lock wrap the disk's file object in a counting one that refers back to
 * the FailingFiles, so reads or writes on several open files add to one shared count. The wrappers
 * must therefore not outlive the FailingFiles that made them. Sizes, stamps, paths, Keep and
 * ReadAll go through uncounted.
 */
#include "failing_files.h"

namespace qnm::test {
namespace {

class CountingIn : public InFile {
public:
    CountingIn(std::unique_ptr<InFile> inner, FailingFiles& owner) : inner_(std::move(inner)), owner_(owner) {}
    uint64_t Size() const override { return inner_->Size(); }
    FileStamp Stamp() const override { return inner_->Stamp(); }
    std::optional<size_t> Read(void* data, size_t n) override {
        if (owner_.Fails(owner_.reads, owner_.failReadAt)) return std::nullopt;
        return inner_->Read(data, n);
    }

private:
    std::unique_ptr<InFile> inner_;
    FailingFiles& owner_;
};

class CountingOut : public OutFile {
public:
    CountingOut(std::unique_ptr<OutFile> inner, FailingFiles& owner) : inner_(std::move(inner)), owner_(owner) {}
    bool Write(const void* data, size_t n) override {
        // The && stops at an injected failure, so the inner file never sees that write and keeps
        // just what earlier writes gave it.
        return !owner_.Fails(owner_.writes, owner_.failWriteAt) && inner_->Write(data, n);
    }
    bool Finish() override { return !owner_.Fails(owner_.finishes, owner_.failFinishAt) && inner_->Finish(); }
    const std::string& TempPath() const override { return inner_->TempPath(); }
    const std::string& TargetPath() const override { return inner_->TargetPath(); }
    void Keep() override { inner_->Keep(); }

private:
    std::unique_ptr<OutFile> inner_;
    FailingFiles& owner_;
};

class CountingLocked : public LockedFile {
public:
    CountingLocked(std::unique_ptr<LockedFile> inner, FailingFiles& owner) : inner_(std::move(inner)), owner_(owner) {}
    std::optional<std::vector<uint8_t>> ReadAll(size_t maxBytes) override { return inner_->ReadAll(maxBytes); }
    bool Store(const std::vector<uint8_t>& bytes) override {
        return !owner_.Fails(owner_.stores, owner_.failStoreAt) && inner_->Store(bytes);
    }
    bool Remove() override { return !owner_.Fails(owner_.removes, owner_.failRemoveAt) && inner_->Remove(); }

private:
    std::unique_ptr<LockedFile> inner_;
    FailingFiles& owner_;
};

}  // namespace

// The count rises before the comparison, which makes steps count from 1 and lets a failAt of 0
// match nothing. One step fails, not the ones after it: with failWriteAt = 3, writes 1 and 2 pass,
// the third fails and the fourth passes again.
bool FailingFiles::Fails(int& count, int failAt) {
    if (++count != failAt) return false;
    NoteError(failError);
    return true;
}

std::unique_ptr<InFile> FailingFiles::OpenRead(const std::string& path) {
    // The call is counted before the disk is tried, so an open that the disk itself refuses still
    // uses up a number.
    if (Fails(opens, failOpenAt)) return nullptr;
    auto f = DiskFiles::OpenRead(path);
    if (!f) return nullptr;
    return std::make_unique<CountingIn>(std::move(f), *this);
}

std::unique_ptr<OutFile> FailingFiles::CreateTemp(const std::string& path) {
    if (Fails(creates, failCreateAt)) return nullptr;
    auto f = DiskFiles::CreateTemp(path);
    if (!f) return nullptr;
    return std::make_unique<CountingOut>(std::move(f), *this);
}

// The file is normally a CountingOut, so whatever DiskFiles::Place asks of it is forwarded to the
// wrapped disk file.
bool FailingFiles::Place(OutFile& file) { return !Fails(places, failPlaceAt) && DiskFiles::Place(file); }

bool FailingFiles::Rename(const std::string& from, const std::string& to) {
    return !Fails(renames, failRenameAt) && DiskFiles::Rename(from, to);
}

std::unique_ptr<LockedFile> FailingFiles::Lock(const std::string& path, bool create) {
    if (Fails(locks, failLockAt)) return nullptr;
    auto f = DiskFiles::Lock(path, create);
    if (!f) return nullptr;
    return std::make_unique<CountingLocked>(std::move(f), *this);
}

}  // namespace qnm::test

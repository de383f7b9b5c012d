#include "failing_files.h"

namespace qnm::test {
namespace {

class CountingIn : public InFile {
public:
    CountingIn(std::unique_ptr<InFile> inner, FailingFiles& owner) : inner_(std::move(inner)), owner_(owner) {}
    uint64_t Size() const override { return inner_->Size(); }
    std::optional<size_t> Read(void* data, size_t n) override {
        if (++owner_.reads == owner_.failReadAt) return std::nullopt;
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
        if (++owner_.writes == owner_.failWriteAt) return false;
        return inner_->Write(data, n);
    }
    bool Commit() override {
        if (++owner_.commits == owner_.failCommitAt) return false;
        return inner_->Commit();
    }

private:
    std::unique_ptr<OutFile> inner_;
    FailingFiles& owner_;
};

}  // namespace

std::unique_ptr<InFile> FailingFiles::OpenRead(const std::string& path) {
    if (++opens == failOpenAt) return nullptr;
    auto f = DiskFiles::OpenRead(path);
    if (!f) return nullptr;
    return std::make_unique<CountingIn>(std::move(f), *this);
}

std::unique_ptr<OutFile> FailingFiles::CreateAtomic(const std::string& path) {
    if (++creates == failCreateAt) return nullptr;
    auto f = DiskFiles::CreateAtomic(path);
    if (!f) return nullptr;
    return std::make_unique<CountingOut>(std::move(f), *this);
}

}  // namespace qnm::test

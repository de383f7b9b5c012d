#include "memory_files.h"

#include <algorithm>
#include <cstring>

namespace qnm::test {
namespace {

class MemoryIn : public InFile {
public:
    explicit MemoryIn(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    std::optional<size_t> Read(void* data, size_t n) override {
        const size_t k = std::min(n, bytes_.size() - pos_);
        if (k) std::memcpy(data, bytes_.data() + pos_, k);
        pos_ += k;
        return k;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

class MemoryOut : public OutFile {
public:
    MemoryOut(MemoryFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    bool Write(const void* data, size_t n) override {
        if (bytes_.size() + n > owner_.maxFileSize) return false;
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
        return true;
    }
    bool Commit() override {
        owner_.files[path_] = std::move(bytes_);
        return true;
    }

private:
    MemoryFiles& owner_;
    std::string path_;
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<InFile> MemoryFiles::OpenRead(const std::string& path) {
    auto it = files.find(path);
    if (it == files.end()) return nullptr;
    return std::make_unique<MemoryIn>(it->second);
}

std::unique_ptr<OutFile> MemoryFiles::CreateAtomic(const std::string& path) {
    if (path.empty()) return nullptr;
    return std::make_unique<MemoryOut>(*this, path);
}

bool MemoryFiles::WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) {
    if (path.empty() || offset + n > maxFileSize) return false;
    auto& f = files[path];
    if (f.size() < offset + n) f.resize(size_t(offset + n));
    if (n) std::memcpy(f.data() + offset, data, n);
    return true;
}

bool MemoryFiles::Copy(const std::string& src, const std::string& dst) {
    auto it = files.find(src);
    if (it == files.end() || dst.empty()) return false;
    files[dst] = it->second;
    return true;
}

}  // namespace qnm::test

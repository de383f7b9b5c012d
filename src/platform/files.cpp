#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace qnm {
namespace {

class DiskInFile : public InFile {
public:
    DiskInFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~DiskInFile() override { ::close(fd_); }
    uint64_t Size() const override { return size_; }
    std::optional<size_t> Read(void* data, size_t n) override {
        size_t done = 0;
        auto* p = static_cast<unsigned char*>(data);
        while (done < n) {
            ssize_t r = ::read(fd_, p + done, n - done);
            if (r < 0) {
                if (errno == EINTR) continue;
                return std::nullopt;
            }
            if (r == 0) break;
            done += size_t(r);
        }
        return done;
    }

private:
    int fd_;
    uint64_t size_;
};

bool WriteAll(int fd, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Writes the pieces with as few system calls as the kernel allows, resuming after short writes.
bool WriteAllGather(int fd, std::span<const std::span<const uint8_t>> pieces) {
    constexpr size_t kBatch = IOV_MAX < 1024 ? IOV_MAX : 1024;
    iovec vec[kBatch];
    size_t next = 0;
    while (next < pieces.size()) {
        size_t count = 0;
        for (; count < kBatch && next + count < pieces.size(); ++count) {
            vec[count].iov_base = const_cast<uint8_t*>(pieces[next + count].data());
            vec[count].iov_len = pieces[next + count].size();
        }
        size_t first = 0;
        while (first < count) {
            ssize_t w = ::writev(fd, vec + first, int(count - first));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            // Step over what went out, a piece part-way written included.
            size_t left = size_t(w);
            while (first < count && left >= vec[first].iov_len) left -= vec[first++].iov_len;
            if (first < count) {
                vec[first].iov_base = static_cast<uint8_t*>(vec[first].iov_base) + left;
                vec[first].iov_len -= left;
            }
        }
        next += count;
    }
    return true;
}

class DiskOutFile : public OutFile {
public:
    DiskOutFile(int fd, std::string temp, std::string path) : fd_(fd), temp_(std::move(temp)), path_(std::move(path)) {}
    ~DiskOutFile() override {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(temp_.c_str());
    }
    bool Write(const void* data, size_t n) override { return fd_ >= 0 && WriteAll(fd_, data, n); }
    bool WriteGather(std::span<const std::span<const uint8_t>> pieces) override {
        return fd_ >= 0 && WriteAllGather(fd_, pieces);
    }
    bool Commit() override {
        if (fd_ < 0) return false;
        bool ok = ::fsync(fd_) == 0;
        ok = (::close(fd_) == 0) && ok;
        fd_ = -1;
        if (!ok) return false;
        if (std::rename(temp_.c_str(), path_.c_str()) != 0) return false;
        committed_ = true;
        return true;
    }

private:
    int fd_;
    std::string temp_;
    std::string path_;
    bool committed_ = false;
};

}  // namespace

bool OutFile::WriteGather(std::span<const std::span<const uint8_t>> pieces) {
    for (const std::span<const uint8_t>& p : pieces)
        if (!Write(p.data(), p.size())) return false;
    return true;
}

std::unique_ptr<InFile> DiskFiles::OpenRead(const std::string& path) {
    if (path.empty()) return nullptr;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<DiskInFile>(fd, uint64_t(st.st_size));
}

std::unique_ptr<OutFile> DiskFiles::CreateAtomic(const std::string& path) {
    if (path.empty()) return nullptr;
    // The temporary file lives in the same folder so the final rename stays on one file system.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return nullptr;
    // Keep the permissions an ordinary new file would get.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return std::make_unique<DiskOutFile>(fd, temp, path);
}

bool DiskFiles::WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) {
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::lseek(fd, off_t(offset), SEEK_SET) == off_t(offset) && WriteAll(fd, data, n);
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool DiskFiles::Copy(const std::string& src, const std::string& dst) {
    std::error_code ec;
    if (src.empty() || dst.empty()) return false;
    std::filesystem::copy_file(src, dst, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

bool DiskFiles::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(Files& files, const std::string& path, uint64_t maxBytes) {
    auto f = files.OpenRead(path);
    if (!f || f->Size() > maxBytes) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(f->Size()));
    auto n = f->Read(bytes.data(), bytes.size());
    if (!n) return std::nullopt;
    bytes.resize(*n);
    return bytes;
}

bool WriteWholeFile(Files& files, const std::string& path, const std::vector<uint8_t>& bytes) {
    auto f = files.CreateAtomic(path);
    return f && f->Write(bytes.data(), bytes.size()) && f->Commit();
}

}  // namespace qnm

// The real file system behind Files: POSIX calls, each failure noted with its errno.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/files.h"

namespace qnm {
namespace {

// How many symbolic links Resolve follows before it gives up (the system's own limit).
constexpr int kMaxLinkHops = 40;

FileStamp StampFrom(const struct stat& st) {
    FileStamp s;
    s.device = uint64_t(st.st_dev);
    s.inode = uint64_t(st.st_ino);
    s.size = uint64_t(st.st_size);
    s.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

class DiskInFile : public InFile {
public:
    DiskInFile(int fd, const struct stat& st) : fd_(fd), size_(uint64_t(st.st_size)), stamp_(StampFrom(st)) {}
    ~DiskInFile() override { ::close(fd_); }
    uint64_t Size() const override { return size_; }
    FileStamp Stamp() const override { return stamp_; }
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
    FileStamp stamp_;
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

// Flushes a folder's entries (a rename, a new or removed name) to the disk.
void SyncFolder(const std::string& path) {
    const std::string folder = FolderOf(path);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

class DiskOutFile : public OutFile {
public:
    DiskOutFile(Files& owner, int fd, std::string temp, std::string target)
        : owner_(owner), fd_(fd), temp_(std::move(temp)), target_(std::move(target)) {}
    ~DiskOutFile() override {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(temp_.c_str());
    }
    bool Write(const void* data, size_t n) override {
        if (fd_ < 0) return Fail(EBADF);
        return WriteAll(fd_, data, n) || Fail(errno);
    }
    bool WriteGather(std::span<const std::span<const uint8_t>> pieces) override {
        if (fd_ < 0) return Fail(EBADF);
        return WriteAllGather(fd_, pieces) || Fail(errno);
    }
    bool Finish() override {
        if (fd_ < 0) return finished_ || Fail(EBADF);
        const bool synced = ::fsync(fd_) == 0;
        const int syncError = errno;
        const bool closed = ::close(fd_) == 0;
        const int closeError = errno;
        fd_ = -1;
        if (!synced) return Fail(syncError);
        if (!closed) return Fail(closeError);
        finished_ = true;
        return true;
    }
    const std::string& TempPath() const override { return temp_; }
    const std::string& TargetPath() const override { return target_; }
    void Keep() override { kept_ = true; }

private:
    bool Fail(int error) {
        owner_.NoteError(error);
        return false;
    }

    Files& owner_;
    int fd_;
    std::string temp_;
    std::string target_;
    bool finished_ = false;
    bool kept_ = false;
};

class DiskLockedFile : public LockedFile {
public:
    DiskLockedFile(Files& owner, int fd, std::string path) : owner_(owner), fd_(fd), path_(std::move(path)) {}
    ~DiskLockedFile() override { ::close(fd_); }  // closing the last descriptor drops the lock
    std::optional<std::vector<uint8_t>> ReadAll(size_t maxBytes) override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || st.st_size < 0 || uint64_t(st.st_size) > maxBytes) return std::nullopt;
        std::vector<uint8_t> bytes(size_t(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t r = ::pread(fd_, bytes.data() + done, bytes.size() - done, off_t(done));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return std::nullopt;
            done += size_t(r);
        }
        return bytes;
    }
    bool Store(const std::vector<uint8_t>& bytes) override {
        if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0 || !WriteAll(fd_, bytes.data(), bytes.size()) ||
            ::fsync(fd_) != 0) {
            owner_.NoteError(errno);
            return false;
        }
        SyncFolder(path_);
        return true;
    }
    bool Remove() override {
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
            owner_.NoteError(errno);
            return false;
        }
        SyncFolder(path_);
        return true;
    }

private:
    Files& owner_;
    int fd_;
    std::string path_;
};

// Four letters or digits for a temporary's name, different on every call.
std::string RandomTag() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 35);
    std::string tag(4, 'a');
    for (char& c : tag) c = kChars[pick(engine)];
    return tag;
}

// The permission bits a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::unique_ptr<InFile> DiskFiles::OpenRead(const std::string& path) {
    if (path.empty()) return nullptr;
    // Without O_NONBLOCK a FIFO would hold the open until someone writes to it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        NoteError(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        NoteError(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        ::close(fd);
        return nullptr;
    }
    // A regular file never blocks; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<DiskInFile>(fd, st);
}

std::string DiskFiles::Resolve(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string link(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0 || size_t(n) >= link.size()) return p;
        link.resize(size_t(n));
        const std::string folder = FolderOf(p);
        p = link.front() == '/' ? link : JoinPath(folder, link);
    }
    return p;
}

std::unique_ptr<OutFile> DiskFiles::CreateTemp(const std::string& path) {
    if (path.empty()) {
        NoteError(ENOENT);
        return nullptr;
    }
    const std::string target = Resolve(path);
    const std::string folder = FolderOf(target);
    // The replaced file's permission bits and owner go to the new one; a new file gets the
    // bits any new file would.
    struct stat old {};
    const bool replaces = ::stat(target.c_str(), &old) == 0;
    if (replaces && !S_ISREG(old.st_mode)) {
        // A folder, a FIFO or a device in the way is not ours to replace.
        NoteError(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        return nullptr;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = JoinPath(folder, TempNameFor(NameOf(target), RandomTag()));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            NoteError(errno);
            return nullptr;
        }
        // Locked while it is written. A sweep that came between the creation and the lock
        // took the name: the file is given up and another one made.
        // (A file system without locks writes it unlocked.)
        struct stat mine {}, named {};
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (held || ::fstat(fd, &mine) != 0 || ::lstat(temp.c_str(), &named) != 0 || mine.st_ino != named.st_ino ||
            mine.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        if (replaces) {
            if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
                // Not ours to give away: the group at least, when we belong to it.
                (void)::fchown(fd, uid_t(-1), old.st_gid);
            }
            ::fchmod(fd, old.st_mode & 07777);
        } else {
            ::fchmod(fd, NewFileMode());
        }
        return std::make_unique<DiskOutFile>(*this, fd, std::move(temp), target);
    }
    NoteError(EEXIST);
    return nullptr;
}

bool DiskFiles::Place(OutFile& file) {
    // This class's own rename: a layer that counts or fails renames sees a placing as one step.
    if (!DiskFiles::Rename(file.TempPath(), file.TargetPath())) return false;
    file.Keep();
    return true;
}

bool DiskFiles::Rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        NoteError(errno);
        return false;
    }
    SyncFolder(to);
    return true;
}

bool DiskFiles::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        NoteError(errno);
        return false;
    }
    return true;
}

bool DiskFiles::WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) {
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        NoteError(errno);
        return false;
    }
    // Flushed here: the patched temporary was finished before, and is renamed into place next.
    bool ok = ::lseek(fd, off_t(offset), SEEK_SET) == off_t(offset) && WriteAll(fd, data, n) && ::fsync(fd) == 0;
    if (!ok) NoteError(errno);
    if (::close(fd) != 0 && ok) {
        NoteError(errno);
        ok = false;
    }
    return ok;
}

bool DiskFiles::Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> DiskFiles::ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        const std::string full = JoinPath(folder, name);
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(d);
    return names;
}

std::string DiskFiles::Canonical(const std::string& path) {
    const std::string folder = FolderOf(path);
    char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (!real) {
        // A folder that isn't there yet: as it is spelled, made absolute.
        if (!path.empty() && path.front() == '/') return path;
        char* here = ::getcwd(nullptr, 0);
        const std::string absolute = here ? JoinPath(here, path) : path;
        std::free(here);
        return absolute;
    }
    const std::string resolved = real;
    std::free(real);
    return JoinPath(resolved, NameOf(path));
}

std::optional<FileStamp> DiskFiles::StampOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return StampFrom(st);
}

FileFacts DiskFiles::Facts(const std::string& path) {
    FileFacts facts;
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return facts;
    facts.present = true;
    facts.ownRegular = S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (facts.ownRegular) facts.size = uint64_t(st.st_size);
    return facts;
}

bool DiskFiles::RemoveStale(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat mine {}, named {};
    // The lock is held while the name goes, so no writer can take the file up meanwhile; the
    // name must still lead to the file that was locked.
    const bool stale = ::fstat(fd, &mine) == 0 && S_ISREG(mine.st_mode) && mine.st_uid == ::geteuid() &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
                       named.st_dev == mine.st_dev && named.st_ino == mine.st_ino;
    const bool removed = stale && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

std::unique_ptr<LockedFile> DiskFiles::Lock(const std::string& path, bool create) {
    // A lock taken on a name another process removes a moment later guards nothing: after
    // locking, the name must still lead to the same file, or the lock is taken afresh.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int flags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | (create ? O_CREAT : 0);
        int fd = ::open(path.c_str(), O_RDWR | flags, 0644);
        if (fd < 0 && (errno == EROFS || errno == EACCES)) {
            // A journal on read-only media is still read, and locked; when there is none, the
            // reason is the one the creation gave.
            const int refused = errno;
            fd = ::open(path.c_str(), O_RDONLY | (flags & ~O_CREAT));
            if (fd < 0) {
                NoteError(errno == ENOENT && create ? refused : errno);
                return nullptr;
            }
        }
        if (fd < 0) {
            NoteError(errno);
            return nullptr;
        }
        struct stat mine {};
        if (::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode)) {
            NoteError(EINVAL);
            ::close(fd);
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            NoteError(errno == EINTR ? EWOULDBLOCK : errno);
            ::close(fd);
            return nullptr;
        }
        struct stat now {};
        const bool named = ::lstat(path.c_str(), &now) == 0;
        if (named && now.st_dev == mine.st_dev && now.st_ino == mine.st_ino)
            return std::make_unique<DiskLockedFile>(*this, fd, path);
        ::close(fd);
        if (!named && !create) {
            NoteError(ENOENT);
            return nullptr;
        }
    }
    NoteError(EWOULDBLOCK);
    return nullptr;
}

}  // namespace qnm

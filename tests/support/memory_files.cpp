/*
 * Keeps a whole file system in the map files, from path to bytes, so saves and loads can be tested
 * without a disk. A save goes through CreateTemp, which puts a temporary in the same map, then
 * Write, Finish and Place, which renames it over the target. The file objects for writing and
 * locking work on the owner's map by path and must not outlive it; a file opened for reading has
 * its own copy. The sets writing and foreign mark paths that RemoveStale must leave alone.
 */
#include "memory_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qnm::test {
namespace {

// A version of a file's bytes: the same bytes are the same version.
FileStamp StampOfBytes(const std::vector<uint8_t>& bytes) {
    // The hash goes in as the inode, so a change that keeps the length still shows in the stamp.
    // StampOf and an open file's Stamp both come through here and agree for equal bytes.
    uint64_t h = 1469598103934665603ull;
    for (const uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    FileStamp s;
    s.inode = h;
    s.size = bytes.size();
    return s;
}

class MemoryIn : public InFile {
public:
    explicit MemoryIn(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    FileStamp Stamp() const override { return StampOfBytes(bytes_); }
    std::optional<size_t> Read(void* data, size_t n) override {
        // pos_ never passes the end, so the subtraction cannot wrap. Reading 10 bytes by fours
        // gives 4, 4, 2 and then 0: the end is a count of zero, not a nullopt.
        const size_t k = std::min(n, bytes_.size() - pos_);
        if (k) std::memcpy(data, bytes_.data() + pos_, k);
        pos_ += k;
        return k;
    }

private:
    std::vector<uint8_t> bytes_;  // a copy, as an open file keeps what it had across a rename
    size_t pos_ = 0;
};

// The temporary's bytes live in the map under its own name from the start, as on a disk.
class MemoryOut : public OutFile {
public:
    MemoryOut(MemoryFiles& owner, std::string temp, std::string target)
        : owner_(owner), temp_(std::move(temp)), target_(std::move(target)) {
        // The lookup alone creates an empty entry, which makes CreateTemp see the name as taken
        // from now on.
        owner_.files[temp_];
        owner_.writing.insert(temp_);
    }
    // A temporary that was never placed disappears with its object, as after an abandoned save.
    // Once kept, its old name is left alone, since another file may hold it by then.
    ~MemoryOut() override {
        owner_.writing.erase(temp_);
        if (!kept_) owner_.files.erase(temp_);
    }
    bool Write(const void* data, size_t n) override {
        auto& bytes = owner_.files[temp_];
        // A write that does not fit is refused whole: with a limit of 10 and 8 bytes present, 3
        // more leave the 8 as they were.
        if (bytes.size() + n > owner_.maxFileSize) {
            owner_.NoteError(ENOSPC);
            return false;
        }
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        return true;
    }
    bool Finish() override {
        // From here on the temporary no longer counts as being written, so RemoveStale would
        // accept it.
        owner_.writing.erase(temp_);
        return true;
    }
    const std::string& TempPath() const override { return temp_; }
    const std::string& TargetPath() const override { return target_; }
    void Keep() override { kept_ = true; }

private:
    MemoryFiles& owner_;
    std::string temp_;
    std::string target_;
    bool kept_ = false;
};

// Holds the path rather than the bytes, so each call sees the map as it is then, and Store after
// Remove creates the file again.
class MemoryLocked : public LockedFile {
public:
    MemoryLocked(MemoryFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    std::optional<std::vector<uint8_t>> ReadAll(size_t maxBytes) override {
        auto it = owner_.files.find(path_);
        // A missing file and one over the limit give the same nullopt; an empty file gives an
        // empty vector.
        if (it == owner_.files.end() || it->second.size() > maxBytes) return std::nullopt;
        return it->second;
    }
    bool Store(const std::vector<uint8_t>& bytes) override {
        owner_.files[path_] = bytes;
        return true;
    }
    bool Remove() override {
        owner_.files.erase(path_);
        return true;
    }

private:
    MemoryFiles& owner_;
    std::string path_;
};

}  // namespace

std::unique_ptr<InFile> MemoryFiles::OpenRead(const std::string& path) {
    auto it = files.find(path);
    if (it == files.end()) {
        NoteError(ENOENT);
        return nullptr;
    }
    return std::make_unique<MemoryIn>(it->second);
}

std::unique_ptr<OutFile> MemoryFiles::CreateTemp(const std::string& path) {
    if (path.empty()) {
        NoteError(ENOENT);
        return nullptr;
    }
    const std::string folder = FolderOf(path);
    std::string temp;
    do {
        // Adding 10000 and dropping the first digit pads the number with zeros: counter 7 becomes
        // 10007 and then "0007". The remainder keeps the tag at four digits, and the loop moves on
        // while a name is taken.
        const std::string tag = std::to_string(10000 + (tempCounter_++ % 9000)).substr(1);
        temp = JoinPath(folder, TempNameFor(NameOf(path), tag));
    } while (files.count(temp));
    return std::make_unique<MemoryOut>(*this, temp, path);
}

bool MemoryFiles::Place(OutFile& file) {
    // Keep comes only after the rename has worked; otherwise the temporary still goes when its
    // object is destroyed.
    if (!Rename(file.TempPath(), file.TargetPath())) return false;
    file.Keep();
    return true;
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
    auto it = files.find(from);
    if (it == files.end()) {
        NoteError(ENOENT);
        return false;
    }
    // The bytes are taken out before the entry is erased, so renaming a file to its own name keeps
    // its content. An existing target is replaced.
    std::vector<uint8_t> bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return true;
}

// Removing a path that is not there also succeeds.
bool MemoryFiles::Remove(const std::string& path) {
    files.erase(path);
    return true;
}

bool MemoryFiles::WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) {
    if (path.empty() || offset + n > maxFileSize) {
        NoteError(ENOSPC);
        return false;
    }
    auto& f = files[path];
    // A gap before the offset fills with zeros: 2 bytes written at 6 into a file of 4 make it 8
    // long, with bytes 4 and 5 zero. Writing inside the file never shortens it.
    if (f.size() < offset + n) f.resize(size_t(offset + n));
    if (n) std::memcpy(f.data() + offset, data, n);
    return true;
}

std::vector<std::string> MemoryFiles::ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    // Folders exist only through the paths of their files, so an unknown folder gives an empty
    // list, not an error.
    for (const auto& [path, bytes] : files)
        if (FolderOf(path) == folder) names.push_back(NameOf(path));
    return names;
}

// Works on the text alone, so the path need not exist. "/a/./b//../c" keeps the parts a and c and
// becomes "/a/c"; a ".." with nothing before it is dropped, so "/../x" is "/x".
std::string MemoryFiles::Canonical(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const bool absolute = !path.empty() && path.front() == '/';
    std::string canonical;
    for (const std::string& part : parts) canonical += (canonical.empty() && !absolute ? "" : "/") + part;
    // An absolute path with no parts left is the root, while a relative one becomes the empty
    // string.
    return canonical.empty() && absolute ? "/" : canonical;
}

std::optional<FileStamp> MemoryFiles::StampOf(const std::string& path) {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return StampOfBytes(it->second);
}

FileFacts MemoryFiles::Facts(const std::string& path) {
    FileFacts facts;
    auto it = files.find(path);
    if (it == files.end()) return facts;
    facts.present = true;
    // A foreign path is reported as present but not as our own regular file, and its size is left
    // unset.
    facts.ownRegular = !foreign.count(path);
    if (facts.ownRegular) facts.size = it->second.size();
    return facts;
}

bool MemoryFiles::RemoveStale(const std::string& path) {
    // Takes only a file that exists, is not being written and is not foreign; false means that
    // nothing was removed.
    if (!files.count(path) || writing.count(path) || foreign.count(path)) return false;
    files.erase(path);
    return true;
}

std::unique_ptr<LockedFile> MemoryFiles::Lock(const std::string& path, bool create) {
    if (!files.count(path)) {
        if (!create) {
            NoteError(ENOENT);
            return nullptr;
        }
        // Creates the file empty at once, so it is there even if nothing is ever stored.
        files[path];
    }
    return std::make_unique<MemoryLocked>(*this, path);
}

}  // namespace qnm::test

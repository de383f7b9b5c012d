#pragma once
// File access behind one interface, so tests can make any step fail and the readers never
// touch the disk directly. This is also the one door through which every file the program
// writes goes: bytes go to a temporary file beside the file they replace, are flushed, and
// only then take its place with one rename (see FileSet for several files that belong
// together).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qnm {

// What tells one version of a file from another: a save puts new files in place by renaming,
// so any save by anyone changes at least the inode, and an edit in place changes the size or
// the time.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// What a name itself is, a symbolic link not followed.
struct FileFacts {
    bool present = false;     // something has the name (a dangling link included)
    bool ownRegular = false;  // a regular file that belongs to the user this program runs as
    uint64_t size = 0;        // its length, when it is one
};

// A file open for reading.
class InFile {
public:
    virtual ~InFile() = default;
    // Length of the file in bytes when it was opened.
    virtual uint64_t Size() const = 0;
    // Reads up to n bytes at the current position; the count read (short at the end of the
    // file), or nothing when the read itself failed.
    virtual std::optional<size_t> Read(void* data, size_t n) = 0;
    // The version of the file that was opened, as StampOf gives it for its name.
    virtual FileStamp Stamp() const = 0;
};

// A temporary file being written in the folder of the file it will replace. Nothing at the
// target changes until Files::Place puts it there; a temporary that was neither placed nor
// kept is removed when this goes. While it is written, it is held under an advisory lock
// (flock), so that no sweep of stale temporaries takes it from under the program writing it.
class OutFile {
public:
    virtual ~OutFile() = default;
    // Appends n bytes; false on failure (the reason in Files::LastError).
    virtual bool Write(const void* data, size_t n) = 0;
    // Appends the pieces one after another, exactly as Write on each in turn would; a disk
    // file takes many of them in one system call, so a picture's rows go out without being
    // gathered into one block first.
    virtual bool WriteGather(std::span<const std::span<const uint8_t>> pieces);
    // Flushes the bytes to the disk and closes the temporary (its lock goes with it), which is
    // then complete. The temporary already carries the target's permission bits (and owner,
    // where allowed).
    virtual bool Finish() = 0;
    // Where the bytes go, and the file they will replace (a symbolic link followed to the
    // file it names, so the link stays a link).
    virtual const std::string& TempPath() const = 0;
    virtual const std::string& TargetPath() const = 0;
    // Leaves the temporary on the disk when this goes: it is in place, or a journal names it.
    virtual void Keep() = 0;
};

// A file held under an exclusive advisory lock (flock) until this goes: the save journal.
class LockedFile {
public:
    virtual ~LockedFile() = default;
    // The whole content, or nothing when it is larger than maxBytes or unreadable.
    virtual std::optional<std::vector<uint8_t>> ReadAll(size_t maxBytes) = 0;
    // Replaces the content with bytes and flushes it (and its folder) to the disk.
    virtual bool Store(const std::vector<uint8_t>& bytes) = 0;
    // Removes the file's name while the lock is still held.
    virtual bool Remove() = 0;
};

class Files {
public:
    virtual ~Files() = default;
    // Opens an existing regular file without blocking; null when it is missing, unreadable
    // or not a regular file (a FIFO, a device, a folder).
    virtual std::unique_ptr<InFile> OpenRead(const std::string& path) = 0;
    // A new, empty temporary for path, in the folder of the file path names after symbolic
    // links, named TempNameFor that file's name. Null when it cannot be created, or when what
    // path names is there and is not a regular file (a folder, a FIFO, a device).
    virtual std::unique_ptr<OutFile> CreateTemp(const std::string& path) = 0;
    // Puts a finished temporary in place of its target with one rename; false on failure.
    virtual bool Place(OutFile& file) = 0;
    // Renames a file inside one file system; false on failure.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Removes a file; false on failure (a missing file counts as removed).
    virtual bool Remove(const std::string& path) = 0;
    // Writes n bytes at offset, creating the file when it is missing and keeping whatever lies
    // beyond the written range, and flushes them to the disk; false on any failure. Only used
    // on temporaries made above, patched after they were finished.
    virtual bool WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) = 0;
    // True when path names something (a symbolic link is followed).
    virtual bool Exists(const std::string& path) = 0;
    // The names of the regular files in a folder ("" is the current folder); empty when it
    // cannot be read.
    virtual std::vector<std::string> ListFolder(const std::string& folder) = 0;
    // The file path names once symbolic links are followed (path itself when it is none).
    virtual std::string Resolve(const std::string& path) = 0;
    // path as an absolute path whose folder has every symbolic link, "." and ".." resolved;
    // the last name is kept as it is (a link there is not followed). However a file's path is
    // spelled (relative, absolute, through "..", through a link to its folder), this is the
    // same for the same file.
    virtual std::string Canonical(const std::string& path) = 0;
    // The version of the file path names (a symbolic link is followed); nothing when there is
    // none.
    virtual std::optional<FileStamp> StampOf(const std::string& path) = 0;
    // What path names itself, a symbolic link not followed. What a journal names must be a
    // regular file of this program's user, of the length the journal says, before anything is
    // renamed.
    virtual FileFacts Facts(const std::string& path) = 0;
    // Removes a stale temporary: path, when it is a regular file of this program's user that
    // no program holds locked (a temporary being written is); false when it is held, is
    // something else, or can't be removed.
    virtual bool RemoveStale(const std::string& path) = 0;
    // Opens path (creating it when create is set) and takes its exclusive lock without
    // waiting. Null when it cannot be opened, is not a regular file or symbolic link free, or
    // another holds the lock (LastError() is then EWOULDBLOCK).
    virtual std::unique_ptr<LockedFile> Lock(const std::string& path, bool create) = 0;

    // Why the last step that failed did (an errno value; 0 when it gave no reason).
    int LastError() const { return lastError_; }
    void NoteError(int error) { lastError_ = error; }

private:
    int lastError_ = 0;
};

// The real file system.
class DiskFiles : public Files {
public:
    std::unique_ptr<InFile> OpenRead(const std::string& path) override;
    std::unique_ptr<OutFile> CreateTemp(const std::string& path) override;
    bool Place(OutFile& file) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) override;
    bool Exists(const std::string& path) override;
    std::vector<std::string> ListFolder(const std::string& folder) override;
    std::string Resolve(const std::string& path) override;
    std::string Canonical(const std::string& path) override;
    std::optional<FileStamp> StampOf(const std::string& path) override;
    FileFacts Facts(const std::string& path) override;
    bool RemoveStale(const std::string& path) override;
    std::unique_ptr<LockedFile> Lock(const std::string& path, bool create) override;
};

// Reads a whole file of at most maxBytes; nothing when it is missing, unreadable or larger.
std::optional<std::vector<uint8_t>> ReadWholeFile(Files& files, const std::string& path,
                                                  uint64_t maxBytes);

// Finishes a temporary and puts it in place; false on failure (the old file then stays). Once
// it is in place, the stale temporaries of the same file that killed writes left are removed.
bool CommitFile(Files& files, OutFile& file);

// Puts a finished temporary in place, then removes the stale temporaries of the same file;
// false when the rename failed (the old file then stays).
bool PlaceFile(Files& files, OutFile& file);

// Writes a whole file through a temporary; false on any failure (the old file then stays).
bool WriteWholeFile(Files& files, const std::string& path, const std::vector<uint8_t>& bytes);

// Removes the stale temporaries of the file target (after symbolic links) that killed or
// failed writes left: names made by TempNameFor for it, regular files of this program's user
// that nobody holds locked, and not among the names in spared. Nothing else in the folder is
// touched: not another output's temporary, not a user's "lvl~todo".
void RemoveStaleTemps(Files& files, const std::string& target, const std::vector<std::string>& spared = {});
// The same for several targets at once, each folder read once.
void RemoveStaleTemps(Files& files, const std::vector<std::string>& targets, const std::vector<std::string>& spared);

// The folder part of a path ("" when it has none, "/" for the root) and the name part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
// name in folder, as FolderOf and NameOf take it apart.
std::string JoinPath(const std::string& folder, const std::string& name);
// name followed by suffix, when that fits in the longest name a folder takes; otherwise name
// cut to make room, "#" and eight hexadecimal digits of a hash of the whole name, then suffix,
// so that two long names that begin alike still get names of their own.
std::string SideName(const std::string& name, const std::string& suffix);
// The name of a temporary for a file called name: SideName(name, "~" + six letters or
// digits), the four of random and two that check them against name. No output of the program
// and no name a person gives a file by hand looks like it by chance, so a sweep can tell the
// program's own temporaries from anything else.
std::string TempNameFor(const std::string& name, const std::string& random);
// True when candidate is a name TempNameFor(name, ...) gives.
bool IsTempNameOf(const std::string& candidate, const std::string& name);

// The longest file name a folder takes, in bytes.
constexpr size_t kNameMax = 255;

// True when error is what OpenRead notes for a name that is there but is no regular file (a
// folder, a FIFO, a device, a socket).
bool IsNotRegularFile(int error);

// What an errno value says to a person ("The disk is full", "Permission denied"...); "" for 0.
std::string ReasonText(int error);
// message, then the reason on a second line when there is one.
std::string WithReason(const std::string& message, int error);

}  // namespace qnm

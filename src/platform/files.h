#pragma once
// File access behind one interface, so tests can make any read or write fail and the readers
// never touch the disk directly.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qnm {

// A file open for reading.
class InFile {
public:
    virtual ~InFile() = default;
    // Length of the file in bytes when it was opened.
    virtual uint64_t Size() const = 0;
    // Reads up to n bytes at the current position; the count read (short at the end of the
    // file), or nothing when the read itself failed.
    virtual std::optional<size_t> Read(void* data, size_t n) = 0;
};

// A file being written as a whole: nothing replaces the file at the path until Commit
// succeeds, so a failure part-way leaves the previous file as it was.
class OutFile {
public:
    virtual ~OutFile() = default;
    virtual bool Write(const void* data, size_t n) = 0;
    // Writes the pieces one after another, exactly as Write on each in turn would; a disk
    // file takes many of them in one system call, so a picture's rows go out without being
    // gathered into one block first.
    virtual bool WriteGather(std::span<const std::span<const uint8_t>> pieces);
    // Flushes and puts the new file in place of the old one.
    virtual bool Commit() = 0;
};

class Files {
public:
    virtual ~Files() = default;
    // Null when the file cannot be opened.
    virtual std::unique_ptr<InFile> OpenRead(const std::string& path) = 0;
    // Null when the new file cannot be created.
    virtual std::unique_ptr<OutFile> CreateAtomic(const std::string& path) = 0;
    // Writes n bytes at offset, creating the file when it is missing and keeping whatever lies
    // beyond the written range; false on any failure.
    virtual bool WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) = 0;
    // Copies src over dst (dst is replaced whole); false on any failure.
    virtual bool Copy(const std::string& src, const std::string& dst) = 0;
    virtual bool Exists(const std::string& path) = 0;
};

// The real file system.
class DiskFiles : public Files {
public:
    std::unique_ptr<InFile> OpenRead(const std::string& path) override;
    std::unique_ptr<OutFile> CreateAtomic(const std::string& path) override;
    bool WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) override;
    bool Copy(const std::string& src, const std::string& dst) override;
    bool Exists(const std::string& path) override;
};

// Reads a whole file of at most maxBytes; nothing when it is missing, unreadable or larger.
std::optional<std::vector<uint8_t>> ReadWholeFile(Files& files, const std::string& path,
                                                  uint64_t maxBytes);

// Writes a whole file atomically; false on any failure (the old file then stays).
bool WriteWholeFile(Files& files, const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace qnm

#pragma once
// Files kept in memory: the fuzz targets and long-run checks load, save and export without
// touching the disk. Paths are plain keys; a folder is whatever comes before the last '/'.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace qnm::test {

class MemoryFiles : public Files {
public:
    std::unique_ptr<InFile> OpenRead(const std::string& path) override;
    std::unique_ptr<OutFile> CreateTemp(const std::string& path) override;
    bool Place(OutFile& file) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) override;
    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    std::vector<std::string> ListFolder(const std::string& folder) override;
    std::string Resolve(const std::string& path) override { return path; }
    // Paths are keys: "/a/./b/../c" is "/a/c"; a relative one stays relative.
    std::string Canonical(const std::string& path) override;
    std::optional<FileStamp> StampOf(const std::string& path) override;
    FileFacts Facts(const std::string& path) override;
    bool RemoveStale(const std::string& path) override;
    std::unique_ptr<LockedFile> Lock(const std::string& path, bool create) override;

    std::map<std::string, std::vector<uint8_t>> files;
    // Files may not grow past this size (a guard for fuzzed offsets).
    uint64_t maxFileSize = uint64_t(512) << 20;
    // Temporaries being written (a sweep leaves them), and files that belong to another user
    // (a journal naming them is not acted on).
    std::set<std::string> writing;
    std::set<std::string> foreign;

private:
    unsigned tempCounter_ = 0;
};

}  // namespace qnm::test

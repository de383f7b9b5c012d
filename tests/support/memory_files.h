#pragma once
// Files kept in memory: the fuzz targets and long-run checks load, save and export without
// touching the disk. Paths are plain keys; folders do not exist.

#include <map>
#include <string>
#include <vector>

#include "platform/files.h"

namespace qnm::test {

class MemoryFiles : public Files {
public:
    std::unique_ptr<InFile> OpenRead(const std::string& path) override;
    std::unique_ptr<OutFile> CreateAtomic(const std::string& path) override;
    bool WriteAt(const std::string& path, uint64_t offset, const void* data, size_t n) override;
    bool Copy(const std::string& src, const std::string& dst) override;
    bool Exists(const std::string& path) override { return files.count(path) != 0; }

    std::map<std::string, std::vector<uint8_t>> files;
    // Files may not grow past this size (a guard for fuzzed offsets).
    uint64_t maxFileSize = uint64_t(512) << 20;
};

}  // namespace qnm::test

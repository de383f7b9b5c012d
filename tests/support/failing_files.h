#pragma once
// A file layer over the disk that can be told to fail at the n-th operation of a kind, to
// prove that a failure at any point of a save or load leaves everything whole.

#include "platform/files.h"

namespace qnm::test {

class FailingFiles : public DiskFiles {
public:
    // Operations are counted from 1; 0 means never fail.
    int failOpenAt = 0;    // OpenRead calls
    int failReadAt = 0;    // InFile::Read calls
    int failCreateAt = 0;  // CreateAtomic calls
    int failWriteAt = 0;   // OutFile::Write calls
    int failCommitAt = 0;  // OutFile::Commit calls

    // Counts so far.
    int opens = 0, reads = 0, creates = 0, writes = 0, commits = 0;

    std::unique_ptr<InFile> OpenRead(const std::string& path) override;
    std::unique_ptr<OutFile> CreateAtomic(const std::string& path) override;
};

}  // namespace qnm::test

#pragma once
// A file layer over the disk that can be told to fail at the n-th step of a kind, to prove
// that a failure at any point of a save or load leaves everything whole.

#include <cerrno>

#include "platform/files.h"

namespace qnm::test {

class FailingFiles : public DiskFiles {
public:
    // Steps are counted from 1; 0 means never fail.
    int failOpenAt = 0;    // OpenRead calls
    int failReadAt = 0;    // InFile::Read calls
    int failCreateAt = 0;  // CreateTemp calls
    int failWriteAt = 0;   // OutFile::Write calls
    int failFinishAt = 0;  // OutFile::Finish calls (the flush)
    int failPlaceAt = 0;   // Place calls (the rename of a temporary into place)
    int failRenameAt = 0;  // Rename calls
    int failLockAt = 0;    // Lock calls (taking the journal)
    int failStoreAt = 0;   // LockedFile::Store calls (writing the journal)
    int failRemoveAt = 0;  // LockedFile::Remove calls (removing the journal)
    // The reason an injected failure gives.
    int failError = ENOSPC;

    // Counts so far.
    int opens = 0, reads = 0, creates = 0, writes = 0, finishes = 0, places = 0, renames = 0, locks = 0,
        stores = 0, removes = 0;

    std::unique_ptr<InFile> OpenRead(const std::string& path) override;
    std::unique_ptr<OutFile> CreateTemp(const std::string& path) override;
    bool Place(OutFile& file) override;
    bool Rename(const std::string& from, const std::string& to) override;
    std::unique_ptr<LockedFile> Lock(const std::string& path, bool create) override;

    // True, after noting the reason, when this step of a kind is the one to fail.
    bool Fails(int& count, int failAt);
};

}  // namespace qnm::test

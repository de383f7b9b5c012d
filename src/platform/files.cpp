#include "platform/files.h"

#include <cerrno>
#include <cstring>

namespace qnm {

std::optional<std::vector<uint8_t>> ReadWholeFile(Files& files, const std::string& path, uint64_t maxBytes) {
    auto f = files.OpenRead(path);
    if (!f || f->Size() > maxBytes) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(f->Size()));
    auto n = f->Read(bytes.data(), bytes.size());
    if (!n) return std::nullopt;
    bytes.resize(*n);
    return bytes;
}

bool OutFile::WriteGather(std::span<const std::span<const uint8_t>> pieces) {
    for (const std::span<const uint8_t>& p : pieces)
        if (!Write(p.data(), p.size())) return false;
    return true;
}

bool CommitFile(Files& files, OutFile& file) { return file.Finish() && files.Place(file); }

bool WriteWholeFile(Files& files, const std::string& path, const std::vector<uint8_t>& bytes) {
    auto f = files.CreateTemp(path);
    return f && f->Write(bytes.data(), bytes.size()) && CommitFile(files, *f);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string TempStem(const std::string& name) {
    const size_t dot = name.rfind('.');
    std::string stem = (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
    // "~" and four characters follow.
    if (stem.size() > kNameMax - 5) stem.resize(kNameMax - 5);
    return stem;
}

bool IsTempName(const std::string& name, const std::string& stem) {
    if (name.size() != stem.size() + 5 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '~')
        return false;
    for (size_t i = stem.size() + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::string ReasonText(int error) {
    switch (error) {
        case 0: return {};
        case ENOSPC:
        case EDQUOT: return "The disk is full";
        case EROFS: return "The disk is read-only";
        case ENAMETOOLONG: return "The name is too long";
        case EACCES:
        case EPERM: return "Permission denied";
        case EWOULDBLOCK: return "Another program is saving these files";
        default: return std::strerror(error);
    }
}

std::string WithReason(const std::string& message, int error) {
    const std::string reason = ReasonText(error);
    return reason.empty() ? message : message + "\n" + reason;
}

}  // namespace qnm

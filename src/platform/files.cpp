/*
 * Builds whole-file reads, writes through a temporary and the cleanup after them on the Files
 * interface, with the name helpers they share. A write runs CreateTemp, Write, Finish, Place, and
 * a successful Place is followed by a sweep of that target's leftover temporaries. The sweep picks
 * its candidates by name, so TempNameFor and IsTempNameOf both rest on TempHead and CheckOf and
 * must keep agreeing.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace qnm {

namespace {

// The order matters: CheckOf indexes this table, so reordering it would make temporaries already
// on disk unrecognisable. IsTagChar must accept the same 36 characters.
constexpr char kTagChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomChars = 4;
constexpr size_t kCheckChars = 2;
// "~", the random characters and the check characters.
constexpr size_t kTempSuffix = 1 + kRandomChars + kCheckChars;

uint32_t Fnv(std::string_view text) {
    uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

bool IsTagChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The two characters that check the random ones of a temporary whose name starts with head.
std::string CheckOf(std::string_view head, std::string_view random) {
    // 36 * 36 = 1296 values fill two base-36 digits exactly: h = 40 gives indexes 1 and 4, "be".
    const uint32_t h = Fnv(std::string(head) + std::string(random)) % (36 * 36);
    return {kTagChars[h / 36], kTagChars[h % 36]};
}

// What every temporary of a file called name starts with, "~" included.
std::string TempHead(const std::string& name) {
    // Seven placeholder characters make SideName shorten a long name as far as the real suffix
    // needs; cutting six off again leaves one "~", so "a.bin" gives "a.bin~".
    std::string head = SideName(name, std::string(kTempSuffix, '~'));
    head.resize(head.size() - kTempSuffix + 1);
    return head;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(Files& files, const std::string& path, uint64_t maxBytes) {
    auto f = files.OpenRead(path);
    // Checked before the buffer is allocated, so maxBytes bounds the memory taken too.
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

bool CommitFile(Files& files, OutFile& file) { return file.Finish() && PlaceFile(files, file); }

bool PlaceFile(Files& files, OutFile& file) {
    if (!files.Place(file)) return false;
    // The sweep has no say in the result, since the target is already replaced by now.
    RemoveStaleTemps(files, file.TargetPath());
    return true;
}

void RemoveStaleTemps(Files& files, const std::string& target, const std::vector<std::string>& spared) {
    RemoveStaleTemps(files, std::vector<std::string>{target}, spared);
}

void RemoveStaleTemps(Files& files, const std::vector<std::string>& targets, const std::vector<std::string>& spared) {
    // Each folder is read once, however many of the targets lie in it; a name is looked up by
    // what comes before its tag.
    std::map<std::string, std::map<std::string, std::string>> byFolder;  // folder -> head -> name
    for (const std::string& target : targets) {
        const std::string resolved = files.Resolve(target);
        const std::string name = NameOf(resolved);
        byFolder[FolderOf(resolved)][TempHead(name)] = name;
    }
    const std::set<std::string> keep(spared.begin(), spared.end());
    for (const auto& [folder, heads] : byFolder)
        for (const std::string& candidate : files.ListFolder(folder)) {
            // For shorter names the unsigned subtraction below would wrap around.
            if (candidate.size() <= kRandomChars + kCheckChars) continue;
            const auto head = heads.find(candidate.substr(0, candidate.size() - kRandomChars - kCheckChars));
            if (head == heads.end() || !IsTempNameOf(candidate, head->second) || keep.count(candidate)) continue;
            files.RemoveStale(JoinPath(folder, candidate));
        }
}

bool WriteWholeFile(Files& files, const std::string& path, const std::vector<uint8_t>& bytes) {
    auto f = files.CreateTemp(path);
    return f && f->Write(bytes.data(), bytes.size()) && CommitFile(files, *f);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // "/a" must give "/", because an empty folder means the current one.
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


std::string SideName(const std::string& name, const std::string& suffix) {
    if (name.size() + suffix.size() <= kNameMax) return name + suffix;
    char hash[10];
    std::snprintf(hash, sizeof hash, "#%08x", Fnv(name));
    // With the seven-character suffix of a temporary, 255 - 7 - 9 keeps 239 bytes of the name, and
    // the result is 255 long again. The comparison guards the unsigned subtraction, which would
    // wrap for a suffix over 246 bytes.
    const size_t keep = kNameMax > suffix.size() + 9 ? kNameMax - suffix.size() - 9 : 0;
    return name.substr(0, std::min(keep, name.size())) + hash + suffix;
}

std::string TempNameFor(const std::string& name, const std::string& random) {
    const std::string head = TempHead(name);
    std::string tag = random.substr(0, kRandomChars);
    // A short random is padded, "x7" becoming "x7aa". Its characters are not checked here, and one
    // outside kTagChars gives a name that IsTempNameOf rejects.
    tag.resize(kRandomChars, 'a');
    return head + tag + CheckOf(head, tag);
}

bool IsTempNameOf(const std::string& candidate, const std::string& name) {
    const std::string head = TempHead(name);
    if (candidate.size() != head.size() + kRandomChars + kCheckChars || candidate.compare(0, head.size(), head) != 0)
        return false;
    const std::string_view tag = std::string_view(candidate).substr(head.size());
    for (const char c : tag)
        if (!IsTagChar(c)) return false;
    return CheckOf(head, tag.substr(0, kRandomChars)) == tag.substr(kRandomChars);
}

bool IsNotRegularFile(int error) { return error == EISDIR || error == EINVAL || error == ENXIO; }

std::string ReasonText(int error) {
    switch (error) {
        // The empty text lets WithReason return the message without a second line.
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

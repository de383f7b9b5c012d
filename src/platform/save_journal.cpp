#include "platform/save_journal.h"

#include <cstring>

#include "platform/bytes.h"

namespace qnm {
namespace {

constexpr uint8_t kMagic[4] = {'Q', 'N', 'J', 0};
constexpr uint8_t kVersion = 1;
constexpr size_t kHeaderSize = 6;
constexpr size_t kCheckSize = 4;

// FNV-1a: enough to tell a journal cut or overwritten part-way from a whole one.
uint32_t Check(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

void PutPath(std::vector<uint8_t>& out, const std::string& path) {
    uint8_t len[2];
    PutLE16(len, uint16_t(path.size()));
    out.insert(out.end(), len, len + 2);
    out.insert(out.end(), path.begin(), path.end());
}

// Reads one length-prefixed path at pos; nothing when it runs past end or is empty or long.
std::optional<std::string> TakePath(const uint8_t* data, size_t end, size_t& pos) {
    if (end - pos < 2) return std::nullopt;
    const size_t len = GetLE16(data + pos);
    pos += 2;
    if (len == 0 || len > kMaxJournalPath || end - pos < len) return std::nullopt;
    std::string path(reinterpret_cast<const char*>(data + pos), len);
    pos += len;
    if (path.find('\0') != std::string::npos) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeJournal(const std::vector<JournalEntry>& entries) {
    if (entries.empty() || entries.size() > kMaxJournalEntries) return std::nullopt;
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    out.push_back(uint8_t(entries.size()));
    for (const JournalEntry& e : entries) {
        for (const std::string* p : {&e.temp, &e.target})
            if (p->empty() || p->size() > kMaxJournalPath || p->find('\0') != std::string::npos) return std::nullopt;
        PutPath(out, e.temp);
        PutPath(out, e.target);
    }
    uint8_t check[kCheckSize];
    PutLE32(check, Check(out.data(), out.size()));
    out.insert(out.end(), check, check + kCheckSize);
    if (out.size() > kMaxJournalBytes) return std::nullopt;
    return out;
}

std::optional<std::vector<JournalEntry>> ParseJournal(const uint8_t* data, size_t size) {
    if (!data || size < kHeaderSize + kCheckSize || size > kMaxJournalBytes) return std::nullopt;
    if (std::memcmp(data, kMagic, 4) != 0 || data[4] != kVersion) return std::nullopt;
    const size_t body = size - kCheckSize;
    if (GetLE32(data + body) != Check(data, body)) return std::nullopt;
    const size_t count = data[5];
    if (count == 0 || count > kMaxJournalEntries) return std::nullopt;
    std::vector<JournalEntry> entries;
    size_t pos = kHeaderSize;
    for (size_t i = 0; i < count; ++i) {
        auto temp = TakePath(data, body, pos);
        if (!temp) return std::nullopt;
        auto target = TakePath(data, body, pos);
        if (!target) return std::nullopt;
        entries.push_back({std::move(*temp), std::move(*target)});
    }
    if (pos != body) return std::nullopt;
    return entries;
}

}  // namespace qnm

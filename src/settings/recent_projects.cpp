#include "settings/recent_projects.h"

#include <algorithm>
#include <cctype>

#include "platform/text.h"

namespace qnm {
namespace {

const char kSection[] = "Recent";

std::string KeyOf(size_t i) { return Fmt("File%zu", i + 1); }

// A menu text shows a single "&" as the mnemonic mark; a path's own ones are doubled.
std::string NumberedText(size_t i, const std::string& path) {
    std::string text = Fmt("&%zu ", i + 1);
    for (char c : path) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

}  // namespace

void RecentProjects::Add(const std::string& mapPath) {
    // A value of the settings file is one line without blanks at its ends: a path that would
    // not read back the same is not kept.
    if (mapPath.empty() || mapPath.find_first_of("\r\n") != std::string::npos || std::isspace((unsigned char)mapPath.front()) ||
        std::isspace((unsigned char)mapPath.back()))
        return;
    entries_.erase(std::remove(entries_.begin(), entries_.end(), mapPath), entries_.end());
    entries_.insert(entries_.begin(), mapPath);
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

std::optional<std::string> RecentProjects::PathOf(int commandId) const {
    if (commandId < kCmdRecentFirst || commandId > kCmdRecentLast) return std::nullopt;
    const size_t i = size_t(commandId - kCmdRecentFirst);
    if (i >= entries_.size()) return std::nullopt;
    return entries_[i];
}

void RecentProjects::Read(const IniFile& ini) {
    entries_.clear();
    for (size_t i = 0; i < kMaxEntries; ++i) {
        const std::optional<std::string> path = ini.GetString(kSection, KeyOf(i));
        if (!path || path->empty() || std::find(entries_.begin(), entries_.end(), *path) != entries_.end()) continue;
        entries_.push_back(*path);
    }
}

void RecentProjects::Write(IniFile& ini) const {
    for (size_t i = 0; i < kMaxEntries; ++i) {
        if (i < entries_.size()) ini.SetString(kSection, KeyOf(i), entries_[i]);
        else ini.RemoveKey(kSection, KeyOf(i));
    }
}

std::string RecentProjects::MenuText(int commandId) const {
    const std::optional<std::string> path = PathOf(commandId);
    return path ? NumberedText(size_t(commandId - kCmdRecentFirst), *path) : std::string();
}

}  // namespace qnm

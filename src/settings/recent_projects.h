#pragma once
// File > Recent projects: the last eight projects loaded or saved, newest first, kept in the
// settings file in a section of its own ("Recent", keys File1 to File8) and shown on the menu
// items kCmdRecentFirst to kCmdRecentLast.

#include <optional>
#include <string>
#include <vector>

#include "platform/ids.h"
#include "settings/ini_file.h"

namespace qnm {

class RecentProjects {
public:
    static constexpr size_t kMaxEntries = 8;

    // A project's map file was loaded or saved: it goes to the front; the same file further
    // down goes, and so does a ninth entry. A path with a line break or blanks at its ends
    // (which the settings file cannot keep) is left out.
    void Add(const std::string& mapPath);
    const std::vector<std::string>& Entries() const { return entries_; }
    // The map file of a menu item, nothing for an item without an entry.
    std::optional<std::string> PathOf(int commandId) const;

    // Reads the list from section "Recent" (empty values and repeats are left out).
    void Read(const IniFile& ini);
    // Writes the list into section "Recent" and takes out the keys of entries it no longer has.
    void Write(IniFile& ini) const;
    // The menu text of item commandId: "&1 path" for the first entry (an "&" of the path
    // doubled so it shows); "" for an item without an entry (the menu leaves it out).
    std::string MenuText(int commandId) const;

private:
    std::vector<std::string> entries_;
};

}  // namespace qnm

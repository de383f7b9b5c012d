#pragma once
// File > Save, Save As and Load: the file dialogs around the project's files on disk
// (ProjectDisk), which publishes what it did on the project's change feed.

#include <string>

#include "document/io/project_disk.h"
#include "document/model/project.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

class ProjectFiles {
public:
    ProjectFiles(Project& project, Port& port, Files& files)
        : project_(project), port_(port), disk_(project, port, files) {}

    // Writes the open project to mapName + ".qnm", ".qnt", ".qno", ".qng" (ProjectDisk::Save).
    // True when all four were written.
    bool Save();
    // True when the last Save was refused because another program changed the project's
    // files since they were loaded: the window then offers Save As.
    bool ChangedOnDisk() const { return disk_.ChangedOnDisk(); }
    // Asks for a name (proposing the project's stem, or "map.qnm" for a project without files)
    // and saves there; only a save that succeeded makes it the project's name and title.
    bool SaveAs();
    // Asks for a map file and opens the four files that share its stem. Nothing about the
    // open project changes unless the map and tile files both read and, when the open project
    // is modified, the person agrees to lose its changes.
    bool Load();
    // Loads the project at stem without the file dialog (what Load does once a file is
    // chosen; see ProjectDisk::Load).
    bool LoadStem(const std::string& stem, const std::string& title);

private:
    Project& project_;
    Port& port_;
    ProjectDisk disk_;

public:
    // How long a save or load waits for another program's save of the same project, in ms:
    // the disk's own setting.
    int& journalWaitMs = disk_.journalWaitMs;
    // What may save the open project when Load asks about its unsaved changes.
    SaveFirst& saveFirst = disk_.saveFirst;
};

}  // namespace qnm

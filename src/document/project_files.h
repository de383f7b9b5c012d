#pragma once
// Save, Save As and Load of the four project files that share the stem mapName.

#include <string>

#include "document/document_host.h"
#include "document/project.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

// The stem and title name of a path chosen in a file dialog: the path up to the dot before
// the extension, and the file name without folder and extension. A name without a dot gets
// the default extension first, as the dialog would have added it.
struct ChosenName {
    std::string stem;
    std::string title;
};
ChosenName SplitChosenPath(const std::string& path, const std::string& defaultExtension);

class ProjectFiles {
public:
    ProjectFiles(Project& project, Port& port, Files& files, DocumentHost& host)
        : project_(project), port_(port), files_(files), host_(host) {}

    // Writes the open project to mapName + ".qnm", ".qnt", ".qno", ".qng". Each file is
    // replaced whole or not at all; the first failure shows its message and ends the save.
    // True when all four were written.
    bool Save();
    // Asks for a name, makes it the project's name and title, then saves.
    bool SaveAs();
    // Asks for a map file and opens the four files that share its stem. Nothing about the
    // open project changes unless the map and tile files both read.
    bool Load();
    // Loads the project at stem without asking (what Load does once a file is chosen).
    bool LoadStem(const std::string& stem, const std::string& title);

    // Replace one store from its file; a failure leaves that store reset.
    void Load_Objects(const std::string& path);
    void Load_Groups(const std::string& path);

private:
    bool SaveMap(const std::string& path);
    bool SaveTiles(const std::string& path);
    bool SaveObjects(const std::string& path);
    bool SaveGroups(const std::string& path);

    Project& project_;
    Port& port_;
    Files& files_;
    DocumentHost& host_;
};

// Menu changes shared by the commands that open a project.
void EnableProjectMenus(Port& port, bool saveEnabled);

}  // namespace qnm

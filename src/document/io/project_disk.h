#pragma once
// A project's four files on disk, without a window: loading the four files that share a stem
// into the stores, and writing the stores back, all four or none. The File menu's Load, Save
// and Save As and the command line run these once they know the name.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "document/io/store_readers.h"
#include "document/model/project.h"
#include "platform/file_set.h"
#include "platform/files.h"
#include "platform/person.h"

namespace qnm {

// The stem and title name of a path chosen in a file dialog: the path up to the dot before
// the extension, and the file name without folder and extension. A name without a dot gets
// the default extension first, as the dialog would have added it.
struct ChosenName {
    std::string stem;
    std::string title;
};
ChosenName SplitChosenPath(const std::string& path, const std::string& defaultExtension);

// The four project files of a stem, in save order: ".qnm", ".qnt", ".qno", ".qng".
std::vector<std::string> ProjectPaths(const std::string& stem);
// The save journal beside them: stem + ".qnj".
constexpr const char* kJournalExtension = ".qnj";

// Saves the open project before it is replaced or closed (the window's Save, or Save As for a
// project without files); true when it was saved.
using SaveFirst = std::function<bool()>;

// True when the open project may be replaced or closed: it is not modified, or the person
// answered "Close current map and lose changes ?" (caption "Warning") with Yes. Given save, the
// question has the buttons "Save", "Don't Save" (Yes) and "Cancel" (No, the default), and Save
// agrees once save succeeded; without it (the command line) the question is Yes/No.
bool MayDiscardChanges(Person& person, const Project& project, const SaveFirst& save = {});

class ProjectDisk {
public:
    // All three outlive this; messages go to person.
    ProjectDisk(Project& project, Person& person, Files& files) : project_(project), person_(person), files_(files) {}

    // Opens the four files of stem into the project, titled title. Nothing about the open
    // project changes unless the map and tile files both read and, when the open project is
    // modified, the person agrees to lose its changes. The person hears, in this order, a
    // warning when a journal was found that is not this project's to act on, what the reads
    // found (failures, short or long files, unreadable objects or groups files), then the
    // question about unsaved changes, then a notice when another save was read. A journal a
    // killed save left is finished first; while another program's save holds it, the load
    // waits journalWaitMs and then reads that save's last complete version; where the folder
    // can't be written, a finished save's temporaries are read. The project is clean only when
    // all four files were read whole from their own names. True when it opened.
    bool Load(const std::string& stem, const std::string& title);
    // Load, but the map's cells are handed to take block by block as they are read, never
    // kept: the open project's map is left with no cells, its size in *size (width, height).
    // For what only counts the cells (quenmark-cli info): the same files, checks, messages and
    // notices as Load, in the same order.
    bool LoadCounting(const std::string& stem, const std::string& title, const MapCellBytes& take, MapHeader& size);
    // Writes the open project to mapName + ".qnm", ".qnt", ".qno", ".qng": all four are
    // replaced, or none (a kill at any moment included, through the journal mapName + ".qnj").
    // A file the load could not read whole is first kept under its own name, as a step of the
    // same journal. When the files on disk are no longer those the project was loaded from (or
    // last saved to), another program changed them meanwhile and nothing is written: "The
    // project was changed by another program since it was loaded" (ChangedOnDisk() is then
    // true). The first failure shows its message, with the system's reason on a second line,
    // and ends the save. True when all four were written; the project is then clean.
    bool Save();
    // Saves as Save does to stem, over whatever is there; only a save that succeeded makes
    // stem the project's name and title its title.
    bool SaveAs(const std::string& stem, const std::string& title);
    // True when the last Save was refused because another program had changed the files.
    bool ChangedOnDisk() const { return changedOnDisk_; }

    // How long a save or load waits for another program's save of the same project, in ms.
    int journalWaitMs = kJournalWaitMs;
    // What may save the open project when Load asks about its unsaved changes; none: Yes/No.
    SaveFirst saveFirst;

private:
    // Writes the four files of stem; true when all were written. With checkChanged, a stem
    // whose files changed since they were loaded or saved here is refused.
    bool SaveTo(const std::string& stem, bool checkChanged);
    // Load, with the map's cells kept, or handed to take when it is given.
    bool LoadFrom(const std::string& stem, const std::string& title, const MapCellBytes* take, MapHeader* size);
    // Each writes one store's file into its temporary; false after the message of the write
    // that failed.
    bool SaveMap(OutFile& f);
    bool SaveTiles(OutFile& f);
    bool SaveObjects(OutFile& f);
    bool SaveGroups(OutFile& f);
    // The writer of kind 0 to 3, in save order.
    bool SaveStore(size_t kind, OutFile& f);
    // Writes n bytes; false after showing failure and the system's reason.
    bool Put(OutFile& file, const void* data, size_t n, const char* failure);

    Project& project_;
    Person& person_;
    Files& files_;
    // Files a load could not read whole, by the canonical path of the file they are, with the
    // name each is kept under when a save would replace it. Kept across New and Import:
    // whatever save comes to write over such a file first moves it aside.
    std::map<std::string, std::string> keep_;
    // The versions of the four files of stampsStem_ as they were loaded or last saved here.
    std::string stampsStem_;
    std::vector<std::optional<FileStamp>> stamps_;
    bool changedOnDisk_ = false;
};

}  // namespace qnm

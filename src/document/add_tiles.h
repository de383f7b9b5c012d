#pragma once
// Tools > Add Tiles from Image: a PNG picture's tiles appended after the last tile of the open
// tile set, duplicates of the tiles there (and of each other) left out as chosen. The map is
// not touched. The palette entries the new tiles need are filled, and only entries that no
// tile pixel used before. The whole addition is one step of the history.

#include <optional>
#include <string>

#include "document/document_host.h"
#include "document/history.h"
#include "document/image_dialog.h"
#include "document/image_import.h"
#include "document/project.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

// What an addition of tiles did.
enum class TilesAdded {
    Refused,    // nothing changed, after a message
    Unchanged,  // the picture held no tile or colour that was not there already
    Changed,    // tiles were appended or palette entries filled, as one step of the history
};

// Tools > Add Tiles from Image without a window: reads the image at path and appends its
// tiles (the reader's and the conversion's messages; "Can't allocate %llu" when the tile set
// can't grow). Does nothing without an open project.
TilesAdded AddTilesFromImage(Project& project, History& history, Person& person, Files& files,
                             const std::string& path, DedupeMode mode);

class AddTiles {
public:
    AddTiles(Project& project, History& history, Port& port, Files& files, DocumentHost& host)
        : project_(project), history_(history), port_(port), files_(files), host_(host) {}

    // The command: runs the dialog (every tile kept unless changed) when a project is open.
    // True when tiles were added.
    bool Run();
    // The command's dialog, wired to this command.
    ImageDialog MakeDialog();
    // Reads the image at path and appends its tiles; the tile pane then shows the first new
    // one. False, with the project as it was, after a message; true also when the image held
    // no tile that was not there already (nothing changes then).
    bool AddFromImage(const std::string& path, DedupeMode mode);

private:
    Project& project_;
    History& history_;
    Port& port_;
    Files& files_;
    DocumentHost& host_;
};

}  // namespace qnm

#pragma once
// Tools > Add Tiles from Image: a PNG picture's tiles appended after the last tile of the open
// tile set, duplicates of the tiles there (and of each other) left out as chosen. The palette
// entries the new tiles need are filled, and only entries that no tile pixel used before. The
// map is not touched unless the picture is placed on it: then its cells are painted on a layer
// from a chosen cell on, as the picture shows them. The whole addition is one step of the
// history.

#include <optional>
#include <utility>
#include <string>

#include "document/dialogs/image_dialog.h"
#include "document/history/history.h"
#include "document/model/project.h"
#include "document/operations/image_import.h"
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
// can't grow). With place, the picture's cells are painted on that layer with its top-left
// cell at the place's cell, cut off at the map's right and bottom edges: each cell's tile
// and flips on the layer become the picture's (its empty cells erase, the layer's priority
// bit clears), the other layer and the sprite stay. A place outside the map is refused with
// "Cell %lld, %lld is outside the map of %u x %u cells". lines are the palette lines the
// picture may take (ReadImageTiles). Does nothing without an open project.
TilesAdded AddTilesFromImage(Project& project, History& history, Person& person, Files& files,
                             const std::string& path, DedupeMode mode, const std::optional<ImagePlace>& place = {},
                             const LineChoice& lines = {});

class AddTiles {
public:
    AddTiles(Project& project, History& history, Port& port, Files& files)
        : project_(project), history_(history), port_(port), files_(files) {}

    // The command: runs the dialog (every tile kept unless changed) when a project is open.
    // True when tiles were added.
    bool Run();
    // The command's dialog, wired to this command.
    ImageDialog MakeDialog();
    // Reads the image at path and appends its tiles. False, with the project as it was, after a
    // message; true also when the image held no tile that was not there already (nothing
    // changes then).
    bool AddFromImage(const std::string& path, DedupeMode mode, const std::optional<ImagePlace>& place = {},
                      const LineChoice& lines = {});
    // The tile the tile pane is to show after the last addition (the first new one, or tile 1
    // where the tile set had none); nothing when no tile was added since the last call.
    std::optional<int> TakeAdded() { return std::exchange(added_, std::nullopt); }

private:
    Project& project_;
    History& history_;
    Port& port_;
    Files& files_;
    std::optional<int> added_;
};

}  // namespace qnm

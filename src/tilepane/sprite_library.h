#pragma once
// The object library's commands on the "Sprites" tab: the file dialogs and what the tile pane
// shows around the document's ObjectLibrary. Drawing an object is the map view's (SpriteImage).

#include <cstdint>
#include <string>
#include <vector>

#include "document/object_library.h"
#include "document/project.h"
#include "platform/files.h"
#include "platform/port.h"
#include "tilepane/tile_pane_host.h"

namespace qnm {

class PropTile;
class TilePane;

class SpriteLibrary {
public:
    // Everything passed in outlives the library.
    SpriteLibrary(Project& project, History& history, Port& port, Files& files, TilePaneHost& host, TilePane& pane,
                  PropTile& prop);

    // "Add Sprite" on the "Sprites" tab: asks for a BMP file and appends it when it is a
    // 4-bit picture of at most 80 x 80 pixels in multiples of 8 that holds the layout the
    // drawing reads; the new object becomes current. Every refusal is an error message and
    // changes nothing. True when an object was added.
    bool AddSprite();
    // "Delete Sprite" on the "Sprites" tab with an object above 0 current: removes it without
    // asking, renumbers the map and redraws it. True when an object was deleted.
    bool DeleteSprite();
    // "Export Sprite Bitmap": asks for a name and writes objects 1 and up as
    // "<stem>_NN.bmp", replacing files of those names; then reports how many were written.
    // The number of files written, or -1 when nothing was asked or the store is absent.
    int ExportBMPObjets();

    // The reason a BMP file can't become an object, as the message shows it; "" when it can.
    static std::string CheckObjectFile(const std::vector<uint8_t>& file, const std::string& path) {
        return qnm::CheckObjectFile(file, path);
    }

private:
    Project& project_;
    Port& port_;
    TilePaneHost& host_;
    TilePane& pane_;
    PropTile& prop_;
    ObjectLibrary objects_;
};

}  // namespace qnm

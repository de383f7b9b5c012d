#pragma once
// The object library's commands on the "Sprites" tab: the file dialogs around the document's
// ObjectLibrary. Drawing an object is the map view's (SpriteImage).

#include <cstdint>
#include <string>
#include <vector>

#include "document/model/project.h"
#include "document/operations/object_library.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

class SpriteLibrary {
public:
    // Everything passed in outlives the library.
    SpriteLibrary(Project& project, History& history, Port& port, Files& files);

    // "Add Sprite": asks for a BMP file and appends it when it is a 4-bit picture of at most
    // 80 x 80 pixels in multiples of 8 that holds the layout the drawing reads. Every refusal
    // is an error message and changes nothing. True when an object was added (the last one).
    bool AddSprite();
    // "Delete Sprite" of object index (above 0): removes it without asking and renumbers the
    // map. True when an object was deleted.
    bool DeleteSprite(int index);
    // "Export Sprite Bitmap": asks for a name and writes objects 1 and up as
    // "<stem>_NN.bmp", replacing files of those names; then reports how many were written.
    // The number of files written, or -1 when nothing was asked or the store is absent.
    int ExportSpriteFiles();

    // The reason a BMP file can't become an object, as the message shows it; "" when it can.
    static std::string CheckObjectFile(const std::vector<uint8_t>& file, const std::string& path) {
        return qnm::CheckObjectFile(file, path);
    }

private:
    Project& project_;
    Port& port_;
    ObjectLibrary objects_;
};

}  // namespace qnm

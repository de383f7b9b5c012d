#pragma once
// The object library's operations on the project: a 16-colour BMP file added as the last
// object, an object deleted with the map's sprite layer renumbered, and every object written
// out as its own BMP file. The "Sprites" tab and the command line both run these; drawing an
// object is the map view's.

#include <optional>
#include <string>
#include <vector>

#include "document/history/history.h"
#include "document/history/library_edits.h"
#include "document/model/project.h"
#include "platform/files.h"
#include "platform/person.h"
#include "platform/surface.h"

namespace qnm {

// The reason a BMP file can't become an object, as the message shows it ("%s isn't a valid
// BMP file", "Please use 16 colors bitmap", "Please use 8x8 multiple bitmap", "Please use a
// 80x80 max bitmap"); "" when it can.
std::string CheckObjectFile(const std::vector<uint8_t>& file, const std::string& path);

class ObjectLibrary {
public:
    // Everything passed in outlives the library; messages go to person.
    ObjectLibrary(Project& project, History& history, Person& person, Files& files)
        : project_(project), person_(person), files_(files), edits_(project, history) {}

    // Appends the BMP file at path as the last object when it is a 4-bit picture of at most
    // 80 x 80 pixels in multiples of 8 that holds the layout the drawing reads, as one step of
    // the history. Every refusal is an error message ("File %s not found", "Can't allocate
    // %llu", "Can't read file %s", CheckObjectFile's reasons) and changes nothing; a project
    // without an object store refuses without one. True when an object was added.
    bool AddFile(const std::string& path);
    // Deletes object index (1 or above) without asking, as one step of the history, and
    // renumbers the map's sprite layer. The cells whose sprite changed (in map cells, empty
    // when none); nothing, with nothing changed, when there is no such object.
    std::optional<Rect> Delete(int index);
    // True when there is an object store to dump; false after the warning "No Sprite to dump".
    bool HasObjectsToDump() const;
    // Writes objects 1 and up as "<stem>_NN.bmp", replacing files of those names (each one that
    // can't be written says "Can't create file %s" with the system's reason), then reports
    // "%d Sprite(s) dumped". The number of files written, or -1 when there is no object store.
    int Dump(const std::string& stem) const;

private:
    Project& project_;
    Person& person_;
    Files& files_;
    LibraryEdits edits_;
};

}  // namespace qnm

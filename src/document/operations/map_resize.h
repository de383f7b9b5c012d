#pragma once
// Tools > Resize Map: new width and height in cells, the top-left corner kept in place.

#include "document/history/history.h"
#include "document/model/project.h"
#include "platform/ids.h"
#include "platform/port.h"

namespace qnm {

// Whether the map may become width x height cells, as the person is told and asked: "Max map
// size : 255" when a side is over 255 and "Min map size : 1" when one is 0 (caption "Warning"),
// and, when the new size cuts the map, "Current map will be crop\nContinue ?" (Yes to go on).
// Every check runs, whatever the ones before found. True when the size is accepted.
bool AcceptMapSize(Person& person, const Project& project, unsigned width, unsigned height);
// Resizes the map store to width x height cells (each 1 to 255, checked by the caller);
// cells inside both sizes keep their content, new ones are empty; the history keeps the whole
// map as it was. False (nothing changed) when the new block would be too large.
bool ResizeMapStore(Project& project, History& history, unsigned width, unsigned height);
// Tools > Resize Map without a window: AcceptMapSize, then ResizeMapStore. True when the map
// was resized.
bool ResizeProjectMap(Project& project, History& history, Person& person, unsigned width, unsigned height);

class MapResize {
public:
    // Everything passed in outlives this.
    MapResize(Project& project, History& history, Port& port) : project_(project), history_(history), port_(port) {}

    // The command: runs the Change size map dialog when a project is open. True when the
    // dialog ended with OK.
    bool ResizeMap();
    // ResizeMapStore, then the map view is reset for the new size.
    bool ResizeTo(unsigned width, unsigned height);

    Project& project() { return project_; }
    Port& port() { return port_; }

private:
    Project& project_;
    History& history_;
    Port& port_;
};

}  // namespace qnm

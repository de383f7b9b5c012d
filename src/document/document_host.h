#pragma once
// What the document needs from the subsystems above it once a project is opened or the map
// changes size. The Editor implements it by forwarding to the map view and the tab strips, so
// no document code depends on a higher module.

namespace qnm {

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // Rebuild the tile images from the tile set just loaded.
    virtual void InitImageList() = 0;
    // Select a tab from code and run the reaction a click runs.
    virtual void SetCurrentTabMap(int index) = 0;
    virtual void SetCurrentTabTile(int index) = 0;
    // The tile set changed in place (tiles added or taken away, palette entries changed):
    // rebuild the tile images, redraw the map, and show the "Tiles" tab with tile number
    // current selected (when it exists).
    virtual void TilesChanged(int current) = 0;
};

// A host that does nothing, for tools that only read and write projects.
class NullDocumentHost : public DocumentHost {
public:
    void InitImageList() override {}
    void SetCurrentTabMap(int) override {}
    void SetCurrentTabTile(int) override {}
    void TilesChanged(int) override {}
};

}  // namespace qnm

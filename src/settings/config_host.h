#pragma once
// What the settings need from the views above them. The Editor implements it by forwarding to
// the tile pane and the map view, so the settings depend on no higher module.

namespace qnm {

class ConfigHost {
public:
    virtual ~ConfigHost() = default;
    // The grid and selection colour may have changed: redraw the tile pane and the map.
    virtual void ConfigChanged() = 0;
};

}  // namespace qnm

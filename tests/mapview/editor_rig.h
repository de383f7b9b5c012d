#pragma once
// The map through the Editor: a new project on the fake port, its views on the port's screens,
// driven through WindowInput as the window drives it. And the Options menu of an editor of its
// own, for the tests of view_rig.h, whose state the test toggles by hand and which have no
// menu to tick.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "shell/editor.h"
#include "window_input.h"

namespace qnm::test {

struct EditorRig {
    // A new w x h map of `tiles` 8 x 8 tiles as File > New makes it (the tiles and palette are
    // those MakeTiles makes), shown in a window whose client area is client pixels large.
    explicit EditorRig(unsigned w = 10, unsigned h = 6, uint16_t tiles = 6, Point client = {782, 566}) {
        editor.mapView.ShowOn(&port.mapScreen);
        editor.tilePane.ShowOn(&port.paneScreen);
        editor.propTile.ShowOn(&port.popupScreen);
        editor.overview.ShowOn(&port.overviewScreen);
        editor.Start();
        editor.ResizeWindow(client);
        files.files["/tiles.qnt"] = QntFile(tiles);
        if (!editor.newMap.CreateMap(w, h, "/tiles.qnt")) ADD_FAILURE() << "no new map";
        editor.mapView.UpdateShown();  // the window shows it
        port.Clear();
    }
    // Main-window client pixel just inside the top-left corner of map cell (column, row).
    Point Cell(int column, int row) const {
        const Rect r = editor.layout[Part::MapView];
        const int c = editor.mapView.CellWidth();
        return {r.left + column * c + 1, r.top + row * c + 1};
    }

    FakePort port;
    MemoryFiles files;
    Editor editor{port, files};
    WindowInput input{editor};
};

// The Options menu of an editor without a project after the commands ran in order: the items
// it ticks and the editing state the toggles leave.
class OptionsMenu {
public:
    explicit OptionsMenu(std::initializer_list<int> commands) {
        editor_.Start();
        for (int id : commands) editor_.Command(id);
    }
    bool Ticked(int id) const { return editor_.CommandChecked(id); }
    const EditingState& state() const { return editor_.state(); }

private:
    FakePort port_;
    MemoryFiles files_;
    Editor editor_{port_, files_};
};

}  // namespace qnm::test

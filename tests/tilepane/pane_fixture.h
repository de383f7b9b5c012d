#pragma once
// An Editor on the fake port with a small project, driven the way a person would: clicks in
// main-window client pixels, tab changes, keys and menu commands.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "failing_files.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/bytes.h"
#include "platform/ids.h"
#include "shell/editor.h"
#include "shell/input_codes.h"

namespace qnm::test {

// A 4-bit BMP of w x h pixels (h negative: top-down) whose pixel (x, y) has colour index
// (x + y) % 16; colour i of its table is (16 i, 255 - 16 i, 100 + i).
inline Bytes Bmp4(int w, int h, uint16_t bits = 4) {
    const int rows = h < 0 ? -h : h;
    const uint64_t stride = (uint64_t(w > 0 ? w : 0) * bits + 31) / 32 * 4;
    Bytes b(118 + size_t(stride) * size_t(rows), 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLE32(&b[2], uint32_t(b.size()));
    PutLE32(&b[10], 118);
    PutLE32(&b[14], 40);
    PutLE32(&b[18], uint32_t(w));
    PutLE32(&b[22], uint32_t(h));
    PutLE16(&b[26], 1);
    PutLE16(&b[28], bits);
    for (int i = 0; i < 16; ++i) {
        b[size_t(54 + 4 * i)] = uint8_t(100 + i);       // blue
        b[size_t(54 + 4 * i + 1)] = uint8_t(255 - 16 * i);  // green
        b[size_t(54 + 4 * i + 2)] = uint8_t(16 * i);     // red
    }
    if (bits == 4)
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = 118 + size_t(stride) * size_t(rows - 1 - y) + size_t(x / 2);
                const uint8_t v = uint8_t((x + y) % 16);
                b[at] |= (x & 1) ? v : uint8_t(v << 4);
            }
    return b;
}
inline uint32_t Bmp4Colour(int i) { return Rgb(uint8_t(16 * i), uint8_t(255 - 16 * i), uint8_t(100 + i)); }

// Palette entry i of the test tile files.
inline uint32_t PaletteColour(int i) { return Rgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)); }
// Pixel (x, y) of tile t of an 8 x 8 test tile set.
inline uint32_t TileColour(int t, int x, int y) { return PaletteColour((t * 16 + y * 8 + x) % 256); }

constexpr uint32_t kBackground = Rgb(200, 200, 200);
constexpr uint32_t kRed = Rgb(255, 0, 0);

class PaneTest : public ::testing::Test {
protected:
    PaneTest() : editor(port, files) { editor.Start(); }

    // A new project of w x h cells from a tile file of count 8 x 8 tiles.
    void NewProject(unsigned w, unsigned h, uint16_t count = 3) {
        WriteFile(dir / "tiles.qnt", QntFile(count));
        ASSERT_TRUE(editor.newMap.CreateNew_Map(w, h, dir / "tiles.qnt"));
        port.Clear();
    }
    // A click on a tab of a strip: the strip shows it, then notifies.
    void ClickTab(int strip, int index) {
        port.SetTabSelection(strip, index);
        editor.OnNotify(strip, kTcnSelChange);
    }
    Rect PaneRect() const { return port.Control(kDrawTiles).rect; }
    // A left click on the middle of cell (k, r) of the tile grid.
    void ClickCell(int k, int r, unsigned keys = kMkLButton) {
        editor.OnLButtonDown(keys, PaneRect().left + k * 8 + 4, PaneRect().top + r * 8 + 4);
    }
    const Surface& Paint() {
        editor.OnDrawItem(kDrawTiles);
        return editor.tilePane.hDrawTiles;
    }
    // Adds a BMP file as an object from the "Sprites" tab; true when it was added.
    bool AddObject(const Bytes& bmp, const std::string& name = "obj.bmp") {
        WriteFile(dir / name, bmp);
        port.fileAnswers.push_back(dir / name);
        const unsigned before = editor.project.objectHeader.count;
        editor.OnCommand(kCmdAddSprite);
        return editor.project.objectHeader.count == before + 1;
    }
    const ControlState& UpDown() const { return port.Control(36865); }
    std::string Label() const { return port.Control(36866).text; }

    TempDir dir;
    FakePort port;
    FailingFiles files;
    Editor editor;
};

}  // namespace qnm::test

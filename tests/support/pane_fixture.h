#pragma once
// An Editor on the fake port with a small project, driven the way a person would: clicks in
// main-window client pixels, tab changes, keys and menu commands.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/bytes.h"

namespace qnm::test {

// A BMP of w x h pixels (h negative: top-down) announcing `bits` bits per pixel whose pixel
// (x, y) has colour index (x + y) % 16; its colours are Bmp4Colour(i).
inline Bytes Bmp4(int w, int h, uint16_t bits = 4) {
    return Bmp4File(w, h, [](int x, int y) { return (x + y) % 16; }, bits);
}

// Palette entry i of the test tile files.
inline uint32_t PaletteColour(int i) { return Rgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)); }
// Pixel (x, y) of tile t of an 8 x 8 test tile set.
inline uint32_t TileColour(int t, int x, int y) { return PaletteColour((t * 16 + y * 8 + x) % 256); }

constexpr uint32_t kBackground = Rgb(200, 200, 200);
constexpr uint32_t kRed = Rgb(255, 0, 0);

class PaneTest : public EditorTest {
protected:
    // The grid shows tiles at their own size unless a test enlarges them.
    PaneTest() { editor.ZoomPane(1); }

    Rect PaneRect() const { return editor.layout[Part::TilePane]; }
    // A left click on the middle of cell (k, r) of the tile grid.
    void ClickCell(int k, int r) { input.Click({PaneRect().left + k * 8 + 4, PaneRect().top + r * 8 + 4}); }
    const Surface& Paint() {
        editor.tilePane.Paint();
        return editor.tilePane.surface;
    }
    // Adds a BMP file as an object from the "Sprites" tab; true when it was added.
    bool AddObject(const Bytes& bmp, const std::string& name = "obj.bmp") {
        WriteFile(dir / name, bmp);
        port.fileAnswers.push_back(dir / name);
        const unsigned before = editor.project.objects.Count();
        editor.Command(kCmdAddSprite);
        return editor.project.objects.Count() == before + 1;
    }
    // The pop-up's up-down arrows as they show: their range and position.
    struct UpDownState {
        int rangeMin = 0;
        int rangeMax = 0;
        int position = 0;
    };
    UpDownState UpDown() const {
        return {editor.propTile.Minimum(), editor.propTile.Maximum(), editor.propTile.Position()};
    }
    std::string Label() const { return editor.propTile.Label(); }
};

}  // namespace qnm::test

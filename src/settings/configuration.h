#pragma once
// The user's settings as one plain record: the include-file dialect of the export, its
// "global" option, the colour of the map grid and selection rectangles, and the names and
// colours given to the cells' values. Settings (settings.h)
// owns the record, reads it at start, changes it through the Configuration dialog and writes it
// back at exit; every other part reads it whenever it needs a setting.

#include <cstdint>

#include "settings/value_names.h"

namespace qnm {

// Output formats, in the order of the dialog's combo box. The last two build with the GNU
// toolchain for the 68000 and carry the game data (tiles, palette, name tables) as well.
enum OutputFormat : uint8_t {
    kFormatXgcc = 0,
    kFormatSgcc = 1,
    kFormatC = 2,
    kFormatDrelnix = 3,
    kFormatGas = 4,
    kFormatGcc = 5,
};
constexpr int kFormatCount = 6;

struct Configuration {
    uint8_t format = kFormatXgcc;  // include-file dialect, 0 to 5
    int option = 0;                // "global": non-zero adds .global lines to the assembler dialects
    int palette = 0;               // read from the INI file, not used further, not written back
    int ntsc = 0;                  // likewise
    int compress = 0;              // likewise
    uint32_t color = 255;          // grid and selection colour, 0x00BBGGRR (red)
    // Section "Values": what the Flags and Specials tabs show each value in and the "Values"
    // pane lists. Read only: no dialog changes it, so the file's lines stay as the person wrote
    // them.
    ValueNames values;
};

// The format's name as the dialog lists it ("XGCC Asm", "SGCC Asm", "Pure C", "Drelnix",
// "GNU as (m68k)", "C (GCC)"), or "" for a code outside 0 to 5.
const char* FormatName(int format);

}  // namespace qnm

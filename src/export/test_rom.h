#pragma once
// File > Export Test Rom: a copy of the template ROM "qnm.dat" with the map patched in at
// fixed offsets, for trying the map on the console or in an emulator. Only the palette, the
// tiles and the layers Field B, Field A and Properties go in, followed by what the console
// needs beyond the first palette line: lines 1 to 3 and each tile's line, found by the
// template through the pointer at 0x320C.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/model/project.h"
#include "export/layer_writers.h"
#include "platform/files.h"
#include "platform/person.h"
#include "platform/port.h"

namespace qnm {

// Where the template's program expects each part of the map, in bytes from the file's start.
struct TestRomLayout {
    uint64_t header = 12800;        // tile count (2), width (4), height (4), the byte 2
    uint64_t linesPointer = 12812;  // 0x320C: big-endian offset of the lines block (4 bytes)
    uint64_t palette = 12816;       // 32 bytes
    uint64_t tiles = 12848;         // 32 bytes a tile
    uint64_t fieldB = 0;
    uint64_t fieldA = 0;
    uint64_t properties = 0;
    // Right after the properties: palette lines 1 to 3 (96 bytes of colour words), then one
    // byte per tile, its palette line 0-3, then a zero byte when the count is odd.
    uint64_t lines = 0;
    uint64_t end = 0;  // first byte after the lines block
};
// A Mega Drive cartridge holds 4 MB: a ROM whose data would end past it can't be played.
constexpr uint64_t kCartridgeBytes = uint64_t(4) << 20;
// The largest template read.
constexpr uint64_t kMaxTemplateBytes = uint64_t(64) << 20;
// The template loads tiles by number into the VRAM below its first table at 0xC000, 32 bytes
// a tile: tiles 0 to 1535. A cell naming a tile from here on would show empty on the console.
constexpr unsigned kTestRomTileSlots = 0xC000 / 32;

// The highest tile of the set that a cell of Field B or Field A names at kTestRomTileSlots or
// above (indices past the tile count show nothing and count for nothing), or nothing.
std::optional<unsigned> TileBeyondTestRom(const Project& project);

// The layout for n tiles and a map of cells cells (2 bytes a cell per layer), in 64 bits.
TestRomLayout TestRomLayoutFor(uint64_t tileCount, uint64_t cells);

// The lines block of the test ROM for the project's palette and tiles (see TestRomLayout).
std::vector<uint8_t> EncodeRomLines(const TileSetHeader& header, const std::vector<uint8_t>& pixels);

// The template found for the test ROM: the first qnm.dat beside the executable or in the
// installed data folder, else the one beside the executable (which is then missing).
std::string FindTemplateRom(Files& files);
// The notice File > Export Test Rom starts with: "At this time, only Fields can be tested.\n
// Check for a future update!" (caption "Notice").
void TellOnlyFieldsTested(Person& person);
// File > Export Test Rom without a window, after the notice: a copy of the template at
// templatePath with the project patched in, written at chosen through a temporary that takes
// the name only once complete: on any failure nothing is written. Does nothing without a
// project. Messages: "Tiles must be 8x8" (the template's layout has room for 8 x 8 tiles
// only), "The map uses tile %d; the test ROM has room for tiles 0 to 1535" (TileBeyondTestRom),
// "The map doesn't fit in a 4 MB cartridge", "Can't create template Rom" (the template
// can't be read, or is the chosen file), "Can't create file %s" (the chosen file; from the
// copy or a writer) and "Can't open template Rom" (the copy can't be patched), the last two
// with the system's reason on a second line. True when the ROM was written. Byte 12811, the
// one byte of the header no patch covers, stays the template's.
bool WriteTestRom(const Project& project, Person& person, Files& files, const std::string& chosen,
                  const std::string& templatePath);

class TestRomBuilder {
public:
    // All outlive the builder; the project is only read.
    TestRomBuilder(const Project& project, Port& port, Files& files);

    // The command: the notice, the save dialog, then the ROM (WriteTestRom) from TemplatePath().
    // Does nothing without a project. True when the ROM was written.
    bool TestRom();

    // Uses path as the template instead of looking for qnm.dat.
    void SetTemplatePath(std::string path) { templateOverride_ = std::move(path); }
    // The template used: the one set, else FindTemplateRom.
    std::string TemplatePath() const;

private:
    const Project& project_;
    Port& port_;
    Files& files_;
    std::optional<std::string> templateOverride_;
};

}  // namespace qnm

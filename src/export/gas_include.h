#pragma once
// The two include dialects that build with today's GNU toolchain for the 68000: "GNU as
// (m68k)", one assembler file with the sizes as .equ constants and the data as labelled
// .incbin blocks, and "C (GCC)", a header of #define sizes and extern const arrays plus an
// assembler file that holds the data, so m68k-*-gcc compiles and links it with no other step.
// Every symbol is made from the base name as a valid identifier; the .incbin lines name the
// files as written.

#include <cstdint>
#include <string>
#include <vector>

#include "export/game_data.h"
#include "export/md_encoding.h"

namespace qnm {

// name as a C and assembler identifier: each character other than an ASCII letter, digit or
// "_" becomes "_", and a leading digit (or an empty name) gets a "_" before it.
std::string MakeIdentifier(const std::string& name);

// What an include file says of one export.
struct GameIncludeFacts {
    std::string fileName;  // the base name as written: the data files are fileName + suffix
    uint32_t width = 0;    // map size in cells
    uint32_t height = 0;
    GameOptions options;
    size_t vramTiles = 0;
    int paletteLines = 1;
    uint64_t tilesBytes = 0;
    uint64_t paletteBytes = 0;
    uint64_t planeBytes = 0;      // each of _planeB.bin and _planeA.bin
    std::vector<MdLayer> layers;  // the plain layer files exported beside, in order
    uint64_t cells = 0;           // for the plain layers' sizes
};

// BASE.s of "GNU as (m68k)".
std::string GasInclude(const GameIncludeFacts& facts);
// BASE.h of "C (GCC)"; dataFile is the name of its data file as written (BASE_data.s).
std::string GccHeader(const GameIncludeFacts& facts, const std::string& dataFile);
// BASE_data.s of "C (GCC)"; header is the name of the header as written.
std::string GccData(const GameIncludeFacts& facts, const std::string& header);

}  // namespace qnm

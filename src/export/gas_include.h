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
// "_" becomes "_"; a name that would then start with a digit or "_" (names C keeps for itself
// at file scope, and "_" with a capital everywhere, as the header's macros would have it), or
// be empty, gets "lvl" before it, with a "_" between unless the name starts with one: "2nd"
// gives "lvl_2nd", "_x" gives "lvl_x".
std::string MakeIdentifier(const std::string& name);
// name as a part of an identifier after others: each character other than an ASCII letter,
// digit or "_" becomes "_", and nothing is put before it ("2nd-act" gives "2nd_act").
std::string IdentifierPart(const std::string& name);

// One labelled block of data: the symbol is the identifier + suffix, the file the file name +
// suffix + ".bin".
struct GameIncludeBlock {
    std::string suffix;    // "_tiles", "_lv2_planeB", ...
    std::string cType;     // element type of the C array
    std::string what;      // a few words for the comment
    uint64_t bytes = 0;
    std::string elements;  // the C array's size as written ("64*32"); "" leaves it open
};

// A number both dialects give: symbol identifier + suffix.
struct GameIncludeConstant {
    std::string suffix;  // "_width", "_lv2_width", ...
    uint64_t value = 0;
    std::string what;
};

// What an include file says of one export.
struct GameIncludeFacts {
    std::string fileName;  // the base name as written: the data files are fileName + suffix
    std::vector<GameIncludeConstant> constants;
    std::vector<GameIncludeBlock> blocks;
};

// One map of an export, as the include files name it.
struct GameMapShape {
    std::string name;  // "" for the one map of a single export, else its identifier part
    uint32_t width = 0;
    uint32_t height = 0;
};

// The facts of data exported as fileName: maps[i] is data.maps[i]; layers are the plain
// layer files exported beside (one map only), in the order of MdLayer.
GameIncludeFacts DescribeGameData(const std::string& fileName, const GameData& data, const GameOptions& options,
                                  const std::vector<GameMapShape>& maps, const std::vector<MdLayer>& layers);

// BASE.s of "GNU as (m68k)".
std::string GasInclude(const GameIncludeFacts& facts);
// BASE.h of "C (GCC)"; dataFile is the name of its data file as written (BASE_data.s).
std::string GccHeader(const GameIncludeFacts& facts, const std::string& dataFile);
// BASE_data.s of "C (GCC)"; header is the name of the header as written.
std::string GccData(const GameIncludeFacts& facts, const std::string& header);

}  // namespace qnm

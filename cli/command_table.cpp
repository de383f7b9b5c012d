/*
 * Holds one constant table that describes the commands of quenmark-cli, and answers lookups in it
 * by command and by option name. The entries are descriptions only: what runs a command is a
 * CliCommand that shares its name, so a command renamed here has to be renamed there too. A caller
 * finds the command first and then an option within it, and gets both as pointers into the stored
 * entries, which do not change once the table is built. The usage text is printed from the same
 * entries, so a command added to the table shows up there without further work.
 */
#include "command_table.h"

#include <ostream>

namespace qnm {
namespace {

// Stands first in the argument list of every entry but export-game, which takes one or more
// projects and so words its own. The text describes StemOf, which cuts a single trailing .qnm in
// upper or lower case: maps/one.QNM and maps/one name the same project, while one.qnm.qnm becomes
// one.qnm.
constexpr CliArgumentInfo kStem{"STEM", "the project: its path without extension (a trailing .qnm is dropped)"};
// Shared by render and tiles-bmp, the commands that choose BMP or PNG by the name of the output;
// the level means nothing for a BMP. The range and the default are help text and nothing in the
// table enforces them, so a change to either has to be made here and where the option is read.
constexpr CliOptionInfo kPngLevel{"png-level", "0-9", "the compression of a .png output (default 1)"};
constexpr CliOptionInfo kImageLines{"lines", "LIST",
                                    "the palette lines a truecolour picture may use, filled in the order given: "
                                    "numbers and ranges such as 0,2 or 1-3 (default 0-3)"};
// Shared by new and add-tiles like kImageLines, with import-tmx again wording its own. It is a
// flag, so it is either given or not, and ParseLineChoice joins it with the lines into one
// LineChoice. It makes a difference for indexed pictures only, as the colours of a truecolour one
// are packed into the lines either way.
constexpr CliOptionInfo kImageRepack{"repack", "",
                                     "packs an indexed picture's colours into the lines like a truecolour one's, in "
                                     "place of keeping its indices"};

// Each entry gives, by position, the name, a one-line summary, the usage, the full description,
// the arguments and the options. The usage has to begin with the command's name, because
// PrintCliUsage puts only the program's name before it. Option names carry no dashes, like the
// keys of CliArgs. The order of the entries is the order of the printed list. Defaults belong to a
// command, not to an option name: dedupe is flips for new but none for add-tiles. Only vram-dedupe
// sets a fourth value, false; it names what export-game does anyway, and that command's usage
// leaves it out.
const std::vector<CliCommandInfo> kCommands = {
    {"new",
     "a new project from a tile file and a size, or from a PNG picture",
     "new STEM --tiles FILE --size WxH | new STEM --image FILE.png [--dedupe none|exact|flips] "
     "[--layer fieldB|fieldA | --image-a FILE.png] [--lines LIST] [--repack]",
     "A new project from a tile file (\".qnt\", or a Korvel \".tle\") with an empty map of W x H cells, saved as "
     "STEM. With --image it is File > New Map from Image: the picture's 8 x 8 tiles become the tile set and its "
     "cells the map (on Field B, or Field A), tiles equal as they stand (exact) or also mirrored (flips, the "
     "default) stored once. With --image-a too, the first picture fills Field B and the second, of the same size, "
     "Field A, both from one tile set. A truecolour picture's colours go into the palette lines of --lines; an "
     "indexed picture keeps its indices, and one whose tile mixes palette lines is refused unless --repack packs "
     "its colours into those lines.",
     {kStem},
     {{"tiles", "FILE", "the tile file of the new project"},
      {"size", "WxH", "the map's width and height in cells"},
      {"image", "FILE.png", "the picture whose tiles and cells make the project, in place of --tiles and --size"},
      {"dedupe", "none|exact|flips", "with --image: which tiles are stored once (default flips)"},
      {"layer", "fieldB|fieldA", "with --image: the layer the picture's cells go on (default fieldB)"},
      {"image-a", "FILE.png", "with --image: the picture of Field A's cells, the first one then Field B's"},
      kImageLines,
      kImageRepack}},
    {"import-korvel",
     "a Korvel map and its tile file as a new project",
     "import-korvel STEM --map FILE.map --tiles FILE.tle",
     "A Korvel map and its tile file as a new project, saved as STEM.",
     {kStem},
     {{"map", "FILE.map", "the Korvel map"}, {"tiles", "FILE.tle", "the Korvel tile file the map uses"}}},
    {"add-tiles",
     "a PNG picture's tiles appended to the tile set",
     "add-tiles STEM --image FILE.png [--dedupe none|exact|flips] [--place fieldB|fieldA [--at X,Y]] [--lines LIST] "
     "[--repack]",
     "Tools > Add Tiles from Image: the picture's tiles appended to the tile set and, with --place, its cells "
     "painted on that layer from cell X,Y on, in the same step; the project is saved. Prints how many tiles were "
     "added and the number of the first (\"5 tiles added from tile 12\", or \"No tile added\"). The picture's "
     "colours go into the palette lines as for new --image.",
     {kStem},
     {{"image", "FILE.png", "the picture whose tiles are added"},
      {"dedupe", "none|exact|flips",
       "tiles equal to one already there, as they stand (exact) or also mirrored (flips), are left out; none "
       "(the default) keeps every tile"},
      {"place", "fieldB|fieldA", "paints the picture's cells on that layer"},
      {"at", "X,Y", "with --place: the map cell of the picture's top-left cell (default 0,0)"},
      kImageLines,
      kImageRepack}},
    {"resize",
     "a new map size",
     "resize STEM --size WxH [--yes]",
     "Changes the map size (1 to 255 each way), the top-left corner kept in place; the project is saved. Cropping "
     "needs --yes.",
     {kStem},
     {{"size", "WxH", "the new width and height in cells"},
      {"yes", "", "answers Yes to the question whether to crop the map"}}},
    {"info",
     "what the project holds, and its game-data budget",
     "info STEM",
     "The tile count, the map size, the object count (\"Objects: N\"), the group count (\"Groups: N\") and the "
     "palette lines the tiles use, then "
     "the game-data budget: the VRAM tiles after dedupe against the 1535 free slots of the test ROM, the colours "
     "used per palette line and the bytes of the game data.",
     {kStem},
     {}},
    {"export",
     "File > Export Binary: the layer files and their include file",
     "export STEM --out PATH [--format xgcc|sgcc|c|drelnix|gas|gcc] [--global|--no-global] [--layers LIST]",
     "File > Export Binary with PATH as the chosen file: the layer files and the include file in the chosen "
     "dialect. Properties is always exported. gas and gcc also write the game data (see export-game). What the "
     "command line leaves open, the editor's settings decide.",
     {kStem},
     {{"out", "PATH", "the chosen file: the layer files take its name without extension"},
      {"format", "xgcc|sgcc|c|drelnix|gas|gcc", "the dialect of the include file"},
      {"global", "", "adds .global lines to the assembler dialects"},
      {"no-global", "", "leaves the .global lines out"},
      {"layers", "LIST", "a comma-separated subset of fieldB, fieldA, sprites, flags, specials"}}},
    {"rom",
     "File > Export Test Rom",
     "rom STEM --out PATH [--template FILE]",
     "File > Export Test Rom: a copy of the template ROM qnm.dat with the map patched in.",
     {kStem},
     {{"out", "PATH", "the ROM file"},
      {"template", "FILE", "the template ROM, in place of the qnm.dat beside the program or installed"}}},
    {"export-game",
     "everything a game loads for the map, with its include file",
     "export-game STEM... --out PATH [--format gas|gcc] [--tile-base N] [--order rows|columns] [--no-vram-dedupe] "
     "[--collision flags|specials [--collision-bits 8|16|32]] [--objects] [--blocks 2|4 [--block-flips]]",
     "Everything a game loads, all or nothing (a run killed part-way is finished or undone by the next run of the same export): PATH-without-extension followed by _tiles.bin (the VRAM tiles, 32 "
     "bytes each, tiles equal under mirroring shared unless --no-vram-dedupe), _pal.bin (16 colour words per "
     "palette line, lines 0 to the highest used), _planeB.bin and _planeA.bin (a big-endian name-table word per "
     "cell: priority bit 15, palette line 14-13, vertical flip 12, horizontal flip 11, VRAM tile 10-0 = the "
     "tile's number + N; word 0 for an empty cell), rows in map order or columns first; with --collision, "
     "_collision.bin (one value per cell from the cells' flags or specials, its low 8 bits, or 16 or 32 bits "
     "big-endian, in the same order); with --objects, _objects.bin (a big-endian u16 count, then per cell with a "
     "sprite, sorted by x then y, its x and y in pixels and the sprite value, u16 each); with --blocks N, in place "
     "of the plane files, _blocks.bin (each distinct N x N block of name-table words, row by row, in the order of "
     "first use, Field B then Field A; with --block-flips blocks equal mirrored are kept once) and _blockmapB.bin "
     "and _blockmapA.bin (a big-endian word per block position: bits 0-13 the block, bit 14 mirrored left-right, "
     "bit 15 top-bottom; a map not a multiple of N is padded with empty cells); and the include file: .s "
     "for gas (GNU as for m68k, the default unless the settings choose \"C (GCC)\"), .h and _data.s for gcc. A "
     "tile whose opaque pixels do not keep to one palette line of 0 to 3, a base plus tiles beyond 2047, or an "
     "object list with a position past 65535 pixels or more than 65535 objects, or more than 16384 blocks, is "
     "refused; so is a folder that doesn't exist. With several STEMs the maps share one _tiles.bin, _pal.bin and "
     "_blocks.bin, and each map's tables take its stem's file name made an identifier after the base "
     "(BASE_NAME_planeB.bin, ...); their palettes must agree on every entry a used tile shows, and the shared "
     "budget is printed.",
     {{"STEM...", "the project, or several projects whose maps share one tile set"}},
     {{"out", "PATH", "the chosen file: every file takes its name without extension"},
      {"format", "gas|gcc", "the include file's dialect"},
      {"tile-base", "N", "the VRAM tile of the first tile, 1 to 2047 (default 1)"},
      {"order", "rows|columns", "the order of the name-table words (default rows)"},
      {"no-vram-dedupe", "", "keeps tiles equal under mirroring apart in VRAM"},
      {"vram-dedupe", "", "shares tiles equal under mirroring (the default)", false},
      {"collision", "flags|specials", "writes _collision.bin from the cells' flags or specials"},
      {"collision-bits", "8|16|32", "with --collision: the bits of each value (default 8)"},
      {"objects", "", "writes _objects.bin, the list of the Sprites layer's objects"},
      {"blocks", "2|4", "block maps of 2 x 2 or 4 x 4 cell blocks in place of the name tables"},
      {"block-flips", "", "with --blocks: blocks equal under mirroring are kept once"}}},
    {"export-tmx",
     "File > Export Tiled Map: the map as a Tiled map with its tileset",
     "export-tmx STEM --out FILE.tmx [--encoding csv|base64|zlib|gzip]",
     "File > Export Tiled Map: FILE.tmx (orthogonal, 8 x 8 tiles, the layers \"Field B\" and \"Field A\", an "
     "invisible \"... priority\" layer after each that has priority cells, the object group \"Sprites\"), its "
     "tileset FILE.tsx and the tileset's image FILE_tiles.png (tiles 1 and up, 16 a row, 8-bit indexed with the "
     "project's palette), and FILE_flags.csv and FILE_specials.csv where any cell has flags or specials; all "
     "written or none. A cell's gid is its tile number plus bit 31 for a horizontal and bit 30 for a vertical "
     "flip. Cells showing a tile beyond the tile set are written empty, with a notice.",
     {kStem},
     {{"out", "FILE.tmx", "the map file: the other files take its name without extension"},
      {"encoding", "csv|base64|zlib|gzip", "the tile layers' data (default csv)"}}},
    {"import-tmx",
     "File > Import Tiled Map: a Tiled map and its tilesets as a new project",
     "import-tmx STEM --tmx FILE.tmx [--layers NAME_B,NAME_A] [--dedupe none|exact|flips] [--lines LIST] "
     "[--repack]",
     "File > Import Tiled Map: an orthogonal, finite Tiled map of 8 x 8 tiles (layer data in CSV, base64, zlib, "
     "gzip or zstd; tilesets embedded or in TSX files, cut from one PNG image each with their margin and spacing) "
     "becomes a new project, saved as STEM. The tilesets' tiles become tiles 1 and up in order; the layers named "
     "\"Field B\" and \"Field A\" (or those --layers names, or else the first two tile layers) the fields with "
     "their flips, \"NAME priority\" layers the priority bits, the object group \"Sprites\" the sprite layer. "
     "Pixels come in as New Map from Image takes them: indexed tilesets keep their indices and palette, truecolour "
     "ones are packed into the palette lines.",
     {kStem},
     {{"tmx", "FILE.tmx", "the Tiled map"},
      {"layers", "NAME_B,NAME_A", "the tile layers that become Field B and Field A (one may be left empty)"},
      {"dedupe", "none|exact|flips",
       "tiles equal as they stand (exact) or also mirrored (flips) are kept once; none (the default) keeps every "
       "tile of the tilesets"},
      {"lines", "LIST",
       "the palette lines a truecolour tileset may use, filled in the order given: numbers and ranges such as 0,2 "
       "or 1-3 (default 0-3)"},
      {"repack", "", "packs an indexed tileset's colours into the lines like a truecolour one's"}}},
    {"render",
     "the whole map as the map view draws it, as a BMP or PNG file",
     "render STEM --out FILE.bmp|FILE.png [--tab combined|fieldB|fieldA|sprites|flags|specials|group:N] [--zoom 1|2] "
     "[--grid] [--console] [--png-level 0-9]",
     "The whole map as the map view draws it, or with --console as the console shows it. A name ending in .png "
     "gives a PNG file (8-bit indexed when the colours the picture can use number 256 or fewer, RGB otherwise), "
     "any other name a 32-bit BMP file of at most 4 GiB. The picture is drawn and written in bands, so a map of "
     "any size the project files hold renders.",
     {kStem},
     {{"out", "FILE.bmp|FILE.png", "the picture file"},
      {"tab", "combined|fieldB|fieldA|sprites|flags|specials|group:N",
       "the map tab drawn; group:N is group N on \"Group Edit\"; flags and specials show the values in the "
       "colours of the settings' Values section"},
      {"zoom", "1|2", "the view's zoom; 1 to 4 with --console (3 and 4 enlarge zoom 2 as the window does)"},
      {"grid", "", "draws the grid, in the colour of the settings"},
      {"console", "", "the fields as the test ROM shows them, on --tab combined, fieldB or fieldA, without --grid"},
      kPngLevel}},
    {"tiles-bmp",
     "every tile, ten to a row, as a BMP or PNG file",
     "tiles-bmp STEM --out FILE.bmp|FILE.png [--png-level 0-9]",
     "Every tile, ten to a row; BMP or PNG by the name, as for render.",
     {kStem},
     {{"out", "FILE.bmp|FILE.png", "the picture file"}, kPngLevel}},
    {"add-sprite",
     "a 16-colour BMP file as the last object",
     "add-sprite STEM FILE.bmp",
     "FILE becomes the last object; the project is saved.",
     {kStem, {"FILE.bmp", "a 4-bit BMP file of at most 80 x 80 pixels in multiples of 8"}},
     {}},
    {"delete-sprite",
     "deletes an object and renumbers the map's sprites",
     "delete-sprite STEM INDEX",
     "Deletes object INDEX and renumbers the map's sprites; the project is saved.",
     {kStem, {"INDEX", "the object's number, 1 or above"}},
     {}},
    {"dump-sprites",
     "every object as its own BMP file",
     "dump-sprites STEM --out PATH.bmp",
     "Objects 1 and up as PATH-without-extension + \"_01.bmp\" and so on.",
     {kStem},
     {{"out", "PATH.bmp", "the name the files are numbered after"}}},
    {"edit",
     "runs an editing script through the editor",
     "edit STEM [--script FILE] [--dry-run] [--system-clipboard]",
     "Runs an editing script (FILE, or standard input) through the editor as the window's input would, one "
     "command per line (tab, pane, item, mode, the Options toggles hflip, vflip, priority and grid, zoom, click, "
     "drag, undo, redo, groups, sprites, resize, the selection and the region verbs, print; see the manual), then "
     "saves the project unless --dry-run. A line that cannot be read is a usage error and nothing runs; a line "
     "that fails stops the run and nothing is saved. The script copies and pastes on a clipboard of its own "
     "unless --system-clipboard is given.",
     {kStem},
     {{"script", "FILE", "the script, in place of standard input"},
      {"dry-run", "", "runs the script without saving the project"},
      {"system-clipboard", "",
       "copies and pastes through the system clipboard, shared with the editor's windows (needs a display; on "
       "X11 what the script copies stays there while a clipboard manager keeps it)"}}},
};

}  // namespace

// Hands out the table itself and not a copy, in the order it is written, for callers that go
// through every command. The vector is filled while the program starts, before main, so the static
// initialisation of another source file cannot count on finding the entries there yet.
const std::vector<CliCommandInfo>& CliCommands() {
    return kCommands;
}

// Compares the whole name, case included: "export" does not stop at export-game, and "Export"
// finds nothing. Null is the ordinary answer for a name that is not in the table, so the caller
// has to test the result before using it. A pointer that is found stays good until the program
// ends, since the vector is const and its entries never move. Should a name ever stand in the
// table twice, the first entry is the one found.
const CliCommandInfo* FindCliCommand(std::string_view name) {
    // The loop variable has to be a reference, as its address is returned: a copy would be gone at
    // the end of the turn and leave the caller a dangling pointer.
    for (const CliCommandInfo& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

const CliOptionInfo* FindCliOption(const CliCommandInfo& command, std::string_view name) {
    for (const CliOptionInfo& o : command.options)
        if (o.name == name) return &o;
    // Also the answer for an option that only other commands have, such as zoom under resize, and
    // for anything asked of info, whose option list is empty.
    return nullptr;
}

// Writes to the stream it is given, so the caller decides whether the text goes to standard output
// or standard error. Summaries, descriptions and option texts are not printed here, only the usage
// of each command.
void PrintCliUsage(std::ostream& os) {
    // The --version form is no command and has no entry in the table, so it is written out by
    // hand. The seven spaces before it are the width of "usage: " and put it under the form above.
    os << "usage: quenmark-cli COMMAND ...\n       quenmark-cli --version\n";
    // The name is already part of c.usage, and printing c.name too would double it: resize comes
    // out as "quenmark-cli resize STEM --size WxH [--yes]" after two spaces. Each entry is one
    // line however long it is; the two forms of new share theirs, parted by a bar, and only the
    // first has the program's name before it.
    for (const CliCommandInfo& c : kCommands) os << "  quenmark-cli " << c.usage << "\n";
}

}  // namespace qnm

#pragma once
// The golden cases of quenmark-cli: one ".case" file each, a recipe written by hand (the files
// the run starts from and its command line), then, after a line starting "====", the record of
// what the run did (golden_record.h), written by a build and compared with later ones.
//
// A recipe is one line per step, "#" lines and blank lines aside; words are split at blanks,
// "double quotes" keep blanks in a word. Paths are relative to the case's working folder.
//   sample [STEM]                   the bundled sample project's four files, as STEM.* (sample)
//   qnt NAME COUNT [W H]            a tile file from the test fixtures (QntFile)
//   tle NAME COUNT [W H]            a Korvel tile file (TleFile)
//   korvel-map NAME W H TILES [no-cells]   a Korvel map naming TILES (KorvelMapFile)
//   bmp4 NAME W H COLOUR|diagonal [BITS]   a 16-colour BMP, one colour or (x + y) & 15 (Bmp4File)
//   png-tiles NAME ROW...           a PNG of stroke tiles, one letter a cell (StrokePicture)
//   png-lines NAME CELLSW CELLSH LINES [SEED]   a PNG in palette lines (PictureInLines)
//   png-fill NAME W H ARGB          a PNG all of one colour
//   text NAME                       a file holding the "| " lines that follow
//   bytes NAME HEX...               a file of these bytes
//   fill NAME SIZE BYTE             a file of SIZE copies of BYTE
//   size NAME SIZE / drop NAME N / half NAME   a file cut or grown with zeros to SIZE, cut
//                                   by N bytes, cut to its first half
//   poke NAME AT BYTE... / le16 NAME AT V / le32 NAME AT V / xor NAME AT MASK
//                                   bytes changed in place; AT may be "half", the file's middle
//   copy FROM TO / mkdir NAME
//   prepare ARGS...                 quenmark-cli run first, which must succeed (exit 0)
//   needs NAME                      the case is skipped unless NAME is beside quenmark-cli
//   stdin                           the run's standard input: the "| " lines that follow
//   run ARGS...                     the run recorded, once, last
// Numbers are decimal or 0x hexadecimal.

#include <iosfwd>
#include <string>
#include <vector>

#include "golden_record.h"

namespace qnm::test {

struct GoldenCase {
    std::string name;      // its path under the golden folder without ".case": "render/zoom-2"
    std::string file;      // the case file
    std::string recipe;    // the lines up to the record, kept as written when a record is written
    std::string expected;  // the record after the "====" line; "" in a case never written
};

// How gtest shows a case: by its name.
void PrintTo(const GoldenCase& c, std::ostream* os);

// Every case file under folder, in the order of their names.
std::vector<GoldenCase> ReadCases(const std::string& folder);

// The text of the case's file with record in place of its expected part.
std::string CaseText(const GoldenCase& c, const std::string& record);

// Where the runs take place.
struct CliPlace {
    std::string program;       // quenmark-cli
    std::string sampleFolder;  // the bundled sample project
    std::string home;          // HOME of every run: an empty folder outside the working folder
};

// The outcome of carrying out a recipe: the recorded run, or why it was skipped.
struct CaseOutcome {
    std::string skipped;  // "" when it ran
    RunRecord record;
};

// Carries out recipe in the empty folder work and runs its command there, with XDG_CONFIG_HOME
// at work/config so only what the case writes there is read as settings. Throws
// std::runtime_error naming the recipe's line when a step can't be carried out.
CaseOutcome RunCase(const std::string& recipe, const CliPlace& place, const std::string& work);

}  // namespace qnm::test

#pragma once
// The projects the emulator test turns into ROMs (saved and read back with project_io.h).

#include <cstdint>

#include "document/model/project.h"
#include "project_io.h"

namespace qnm::test {

// A w x h map over count tiles with 16 distinct colours. Every tile has see-through pixels
// (colour 0) and no symmetry, so a wrong flip or a wrong layer order shows; the cells cycle
// through every flip combination on both layers and include indices at and beyond the count.
// Cell contents are scrambled over the map, so no two screens of a large map look alike.
Project MakeTestProject(uint32_t w, uint32_t h, uint16_t count);

// Spreads the tiles of a MakeTestProject project over all four palette lines (lines 1-3 get
// colours of their own) and sets the priority bit on a scattered part of both layers' cells.
// With mixLines some tiles get a pixel in another line, which the test ROM shows in the
// line of the tile's first opaque pixel and the game export refuses.
void UseEveryLineAndPriority(Project& project, bool mixLines = true);

// Makes every fifth tile of the set a mirror image (left-right, top-bottom or both) of the
// tile before it, moved into another palette line: the game export's VRAM dedupe shares them.
void AddMirroredTiles(Project& project);

}  // namespace qnm::test

#pragma once
// The projects the emulator test turns into ROMs, written as the four project files, and the
// reading of a project back from its files the way the command-line tool reads it.

#include <cstdint>
#include <optional>
#include <string>

#include "document/project.h"

namespace qnm::test {

// A w x h map over count tiles with 16 distinct colours. Every tile has see-through pixels
// (colour 0) and no symmetry, so a wrong flip or a wrong layer order shows; the cells cycle
// through every flip combination on both layers and include indices at and beyond the count.
// Cell contents are scrambled over the map, so no two screens of a large map look alike.
Project MakeTestProject(uint32_t w, uint32_t h, uint16_t count);

// Spreads the tiles of a MakeTestProject project over all four palette lines (lines 1-3 get
// colours of their own; some tiles mix lines, and then show in their first opaque pixel's)
// and sets the priority bit on a scattered part of both layers' cells.
void UseEveryLineAndPriority(Project& project);

// Writes stem.qnm, .qnt, .qno (no objects) and .qng (no groups); false on any failure.
bool SaveProject(const Project& project, const std::string& stem);
// The map and tile set of the project at stem, or nothing when either does not read.
std::optional<Project> LoadProject(const std::string& stem);

}  // namespace qnm::test

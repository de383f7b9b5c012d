#pragma once
// The project the benchmarks measure on: side x side cells over 1000 tiles of 8 x 8 with random
// pixels, both layers set (Field A on every other cell), random flips, no objects or groups.

#include <cstdint>
#include <string>

namespace qnm {
class Project;
}

namespace qnm::bench {

// Fills project with what the drawing benchmarks paint: side x side cells over 256 tiles of
// 8 x 8, both layers (Field A on every other cell), random flips and priority, a sprite on one
// cell in ten from four objects of 8 x 8 up to 16 x 32 pixels.
void FillPaintedProject(Project& project, uint32_t side);

// Writes the four project files at stem; ends the program when a file cannot be written.
void SaveBenchProject(const std::string& stem, uint32_t side);

}  // namespace qnm::bench

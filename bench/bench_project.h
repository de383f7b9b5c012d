#pragma once
// The project the benchmarks measure on: side x side cells over 1000 tiles of 8 x 8 with random
// pixels, both layers set (Field A on every other cell), random flips, no objects or groups.

#include <cstdint>
#include <string>

namespace qnm::bench {

// Writes the four project files at stem; ends the program when a file cannot be written.
void SaveBenchProject(const std::string& stem, uint32_t side);

}  // namespace qnm::bench

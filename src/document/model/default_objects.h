#pragma once
// The three objects every new project starts with: 16 x 16, 4-bit BMP files of 246 bytes each
// (a cross, the digit zero, the digit one), built here byte for byte.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qnm {

constexpr size_t kDefaultObjectSize = 246;

// Object 0, 1 or 2 as a complete BMP file.
std::vector<uint8_t> DefaultObject(int index);
// All three back to back (738 bytes), the object block of a new project.
std::vector<uint8_t> DefaultObjects();
// The standard 16-colour palette as (red, green, blue) in index order.
extern const uint8_t kStandardPalette16[16][3];

}  // namespace qnm

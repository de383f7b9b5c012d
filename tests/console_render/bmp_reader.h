#pragma once
// Reads the BMP files quenmark-cli writes (32 bits per pixel, uncompressed) back into a surface.

#include <optional>
#include <string>

#include "platform/surface.h"

namespace qnm::test {

// The picture in path, or nothing when the file is missing, cut short or not a 32-bit BMP.
std::optional<Surface> ReadBmp32(const std::string& path);

}  // namespace qnm::test

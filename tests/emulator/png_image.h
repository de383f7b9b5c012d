#pragma once
// Reads the emulator's screen snapshots: 8-bit RGB or RGBA PNG files, not interlaced.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace qnm::test {

// The picture in path, or nothing (with the reason in *why) when the file is missing, cut
// short or of a kind the snapshots never are.
std::optional<Surface> ReadPng(const std::string& path, std::string* why = nullptr);
// The same from bytes in memory.
std::optional<Surface> DecodePng(const std::vector<uint8_t>& file, std::string* why = nullptr);

}  // namespace qnm::test

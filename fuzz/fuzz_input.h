#pragma once
// How one fuzz input carries several files: each but the last is escaped ('\' doubled) and
// ends with '\' and one other byte, the way libFuzzer's FuzzedDataProvider reads a random-length
// string; the last file is the rest of the input. The seed writer uses the same encoding.

#include <cstdint>
#include <string>
#include <vector>

namespace qnm::fuzz {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> SplitInput(const uint8_t* data, size_t size, size_t parts);
Bytes JoinInput(const std::vector<Bytes>& parts);

// True when a header announces a block that the readers accept but that is too large to
// allocate on every run (up to kMaxBlockBytes each time would starve the fuzzer); such inputs are
// skipped. Sizes the readers refuse are still fed to them.
bool TooSlowToLoad(uint64_t blockBytes);

// True when a map of cellsW x cellsH cells of tileW x tileH pixels, drawn at zoom 2, would
// fill more pixels than a fuzz run can afford to paint each time. The program draws such maps
// correctly, only slowly; the fuzzer skips them to keep its pace.
bool TooSlowToDraw(uint64_t cellsW, uint64_t cellsH, uint64_t tileW, uint64_t tileH);

}  // namespace qnm::fuzz

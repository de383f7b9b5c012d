/*
 * Packs several files into one fuzz input, splits them out again, and judges from announced sizes
 * which inputs cost too much to run.
 */
#include "fuzz_input.h"

#include <fuzzer/FuzzedDataProvider.h>

#include "document/model/project.h"

namespace qnm::fuzz {

std::vector<Bytes> SplitInput(const uint8_t* data, size_t size, size_t parts) {
    FuzzedDataProvider in(data, size);
    std::vector<Bytes> out;
    for (size_t i = 0; i + 1 < parts; ++i) {
        std::string s = in.ConsumeRandomLengthString(size);
        out.emplace_back(s.begin(), s.end());
    }
    out.push_back(in.ConsumeRemainingBytes<uint8_t>());
    return out;
}

Bytes JoinInput(const std::vector<Bytes>& parts) {
    Bytes out;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (uint8_t b : parts[i]) {
            out.push_back(b);
            // Left single, a backslash inside a file would end it early in SplitInput; the last
            // file is read raw.
            if (i + 1 < parts.size() && b == '\\') out.push_back('\\');
        }
        if (i + 1 < parts.size()) {
            out.push_back('\\');
            out.push_back('n');
        }
    }
    return out;
}

bool TooSlowToLoad(uint64_t blockBytes) {
    return blockBytes > (uint64_t(1) << 20) && blockBytes <= kMaxBlockBytes;
}

bool TooSlowToDraw(uint64_t cellsW, uint64_t cellsH, uint64_t tileW, uint64_t tileH) {
    // 64 x 64 cells of 8 x 8 give 1024 x 1024, exactly the limit, so they are still drawn.
    const uint64_t w = cellsW * tileW * 2, h = cellsH * tileH * 2;
    return cellsW > (1u << 20) || cellsH > (1u << 20) || w * h > (uint64_t(1) << 20);
}

}  // namespace qnm::fuzz

/*
 * Serves a finished surface as a picture, copying bands straight out of it and finding its colours
 * by scanning the pixels.
 */
#include "export/picture_source.h"

#include <algorithm>

namespace qnm {

void SurfacePicture::PaintBand(Surface& band) const {
    band.Blit(0, band.Top(), surface_, 0, band.Top(), band.Width(), band.Height());
}

std::optional<std::vector<uint32_t>> SurfacePicture::Colours(size_t limit) const {
    // Already drawn, so its colours are counted; runs of one colour are the common case.
    std::vector<uint32_t> colours;
    uint32_t last = 0;
    // Keeps a first pixel of value 0 from passing as a repeat of last's starting value.
    bool any = false;
    for (int y = 0; y < surface_.Height(); ++y) {
        const uint32_t* row = surface_.Row(surface_.Top() + y);
        for (int x = 0; x < surface_.Width(); ++x) {
            if (any && row[x] == last) continue;
            last = row[x];
            any = true;
            const auto at = std::lower_bound(colours.begin(), colours.end(), last);
            if (at != colours.end() && *at == last) continue;
            // Exactly limit colours still succeed; with a limit of 256, the 257th distinct one
            // ends the scan.
            if (colours.size() == limit) return std::nullopt;
            colours.insert(at, last);
        }
    }
    return colours;
}

}  // namespace qnm

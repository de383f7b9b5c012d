#pragma once
// A picture that the bitmap writers draw band by band: the map view's layers, the tile sheet,
// or a surface already drawn. Bands let a picture far larger than memory go to a file, and
// several bands can be drawn at once.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/surface.h"

namespace qnm {

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Size in pixels; a source can be wider or taller than any one file format allows, the
    // writers check.
    virtual int64_t Width() const = 0;
    virtual int64_t Height() const = 0;
    // Paints picture rows band.Top() .. band.Top() + band.Height() - 1 into band, which is
    // Width() pixels wide, every pixel of them. Called from several threads at once for
    // different bands, so it only reads shared state.
    virtual void PaintBand(Surface& band) const = 0;
    // Every colour the picture can hold, sorted and each once, known before it is drawn; nothing
    // when there are more than limit.
    virtual std::optional<std::vector<uint32_t>> Colours(size_t limit) const = 0;
};

// A surface that already holds the whole picture.
class SurfacePicture : public PictureSource {
public:
    // surface outlives this.
    explicit SurfacePicture(const Surface& surface) : surface_(surface) {}
    int64_t Width() const override { return surface_.Width(); }
    int64_t Height() const override { return surface_.Height(); }
    void PaintBand(Surface& band) const override;
    std::optional<std::vector<uint32_t>> Colours(size_t limit) const override;

private:
    const Surface& surface_;
};

}  // namespace qnm

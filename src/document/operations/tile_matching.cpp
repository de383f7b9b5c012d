#include "document/operations/tile_matching.h"

#include <algorithm>
#include <optional>

#include "document/io/png_reader.h"
#include "document/operations/image_import.h"

namespace qnm {
namespace {

// Which palette entries have the same colour in the region and in the project: asked for every
// pixel of every tile, so answered once for all entries.
std::array<bool, 256> SameEntries(const Region& region, const TileSetHeader& h) {
    std::array<bool, 256> same{};
    for (size_t e = 0; e < same.size(); ++e)
        same[e] = std::equal(region.palette.begin() + std::ptrdiff_t(e * 3), region.palette.begin() + std::ptrdiff_t(e * 3 + 3),
                             h.palette.begin() + std::ptrdiff_t(e * 3));
    return same;
}

// Whether every entry the tile's pixels name has the region's colour in the project.
bool SameColours(const RegionTile& tile, const std::array<bool, 256>& same) {
    bool all = true;
    for (uint8_t p : tile.pixels) all &= same[p];
    return all;
}

// The tiles as a picture of their colours side by side, colour 0 of each line see-through, as
// Add Tiles from Image would read it from a PNG file.
PngPicture PictureOf(const std::vector<const RegionTile*>& tiles, const Region& region) {
    PngPicture picture;
    picture.width = uint32_t(tiles.size()) * 8;
    picture.height = 8;
    picture.alpha = true;
    picture.rgba.assign(size_t(picture.width) * 8 * 4, 0);
    for (size_t t = 0; t < tiles.size(); ++t)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint8_t p = tiles[t]->pixels[size_t(y * 8 + x)];
                uint8_t* out = picture.rgba.data() + (size_t(y) * picture.width + t * 8 + size_t(x)) * 4;
                std::copy_n(region.palette.begin() + p * 3, 3, out);
                out[3] = (p & 15) == 0 ? 0 : 255;
            }
    return picture;
}

}  // namespace

TilesMatched MatchRegionTiles(const Region& region, const Project& project, const std::vector<uint16_t>& wanted) {
    MatchedTiles out;
    const TileSetHeader& h = project.tileHeader;
    if (h.count != 0 && (h.width != 8 || h.height != 8)) return {std::move(out), {}};
    const uint32_t count = std::min<uint32_t>(h.count, uint32_t(project.tileData.size() / 64));
    auto stored = [&](uint32_t i) { return project.tileData.data() + size_t(i) * 64; };
    // The project's tiles under their flips, indexed only once a tile is not at its own number
    // (within one project, never): a paste costs nothing per tile of a large set.
    std::optional<TileDedupe> dedupe;
    auto projectTiles = [&]() -> TileDedupe& {
        if (!dedupe) {
            dedupe.emplace(DedupeMode::Flips);
            for (uint32_t i = 1; i < count; ++i) {
                TilePixels p;
                std::copy_n(stored(i), 64, p.begin());
                dedupe->Add(p, uint16_t(i));
            }
        }
        return *dedupe;
    };
    const std::array<bool, 256> same = SameEntries(region, h);
    std::vector<const RegionTile*> missing;
    // The region's tiles are in the order of their indices, and so mostly is wanted: each is
    // looked for from where the last was found.
    auto next = region.tiles.begin();
    for (uint16_t index : wanted) {
        if (next == region.tiles.end() || next->index > index) next = region.tiles.begin();
        next = std::find_if(next, region.tiles.end(), [index](const RegionTile& t) { return t.index >= index; });
        if (next == region.tiles.end() || next->index != index) continue;
        const RegionTile* tile = &*next;
        if (SameColours(*tile, same)) {
            if (index < count && std::equal(tile->pixels.begin(), tile->pixels.end(), stored(index))) {
                out.byIndex[index] = {index, 0};
                ++out.kept;
                continue;
            }
            if (const std::optional<TileRef> found = projectTiles().Find(tile->pixels)) {
                out.byIndex[index] = *found;
                ++out.found;
                continue;
            }
        }
        missing.push_back(tile);
    }
    if (missing.empty()) return {std::move(out), {}};
    ImageImported imported = ImportImage(PictureOf(missing, region), h, project.tileData, DedupeMode::Flips, false);
    if (!imported.tiles) return {std::nullopt, imported.message};
    const ImageTiles& added = *imported.tiles;
    for (size_t t = 0; t < missing.size(); ++t) out.byIndex[missing[t]->index] = added.cells[t];
    out.appended = uint32_t(added.pixels.size() / 64);
    out.adds = out.appended > 0 || added.palette != h.palette;
    out.pixels = added.pixels;
    out.palette = added.palette;
    return {std::move(out), {}};
}

}  // namespace qnm

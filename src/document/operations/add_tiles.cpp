#include "document/operations/add_tiles.h"

#include <algorithm>

#include "document/history/add_tiles_command.h"
#include "document/history/stamp_command.h"

#include "document/operations/new_map_from_image.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

bool AddTiles::Run() {
    if (!project_.IsOpen()) return false;
    ImageDialog dialog = MakeDialog();
    return port_.RunDialog(dialog) == kDialogOk;
}

ImageDialog AddTiles::MakeDialog() {
    return ImageDialog(
        false, DedupeMode::None, port_,
        [this](const ImageChoice& choice) { return AddFromImage(choice.path, choice.mode, choice.place, choice.lines); });
}

bool AddTiles::AddFromImage(const std::string& path, DedupeMode mode, const std::optional<ImagePlace>& place,
                            const LineChoice& lines) {
    const unsigned first = project_.tileHeader.count;
    switch (AddTilesFromImage(project_, history_, port_, files_, path, mode, place, lines)) {
        case TilesAdded::Refused: return false;
        case TilesAdded::Unchanged: return true;
        case TilesAdded::Changed: break;
    }
    // Tile 0 is the empty tile: a tile set that had none shows tile 1 first.
    if (project_.tileHeader.count > first) added_ = int(first == 0 ? 1 : first);
    return true;
}

namespace {

// The map cells of the picture placed at place, clipped at the map's right and bottom edges.
Rect PlacedArea(const Project& project, const ImageTiles& tiles, const ImagePlace& place) {
    const int64_t right = std::min<int64_t>(place.x + tiles.widthCells, project.mapData.Width());
    const int64_t bottom = std::min<int64_t>(place.y + tiles.heightCells, project.mapData.Height());
    return {int(place.x), int(place.y), int(right), int(bottom)};
}

// Writes the picture's cells into area on the layer: each cell's tile and flips, as the
// picture shows it (its empty cells erase), the other layer and the sprite untouched.
void PaintPlaced(Project& project, const ImageTiles& tiles, const Rect& area, Layer layer) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const TileRef& r = tiles.cells[size_t(y - area.top) * tiles.widthCells + size_t(x - area.left)];
            MapCell& cell = project.Cell(uint32_t(x), uint32_t(y));
            if (layer == Layer::FieldB) {
                cell.fieldB = r.tile;
                cell.prop = uint16_t((cell.prop & 0xFF00) | (r.flip & 0xFF));
            } else {
                cell.fieldA = r.tile;
                cell.prop = uint16_t(((r.flip & 0xFF) << 8) | (cell.prop & 0x00FF));
            }
        }
}

}  // namespace

TilesAdded AddTilesFromImage(Project& project, History& history, Person& person, Files& files,
                             const std::string& path, DedupeMode mode, const std::optional<ImagePlace>& place,
                             const LineChoice& lines) {
    if (!project.IsOpen()) return TilesAdded::Refused;
    if (place && !project.InMap(place->x, place->y)) {
        ShowError(person, Fmt("Cell %lld, %lld is outside the map of %u x %u cells", static_cast<long long>(place->x),
                              static_cast<long long>(place->y), unsigned(project.mapData.Width()),
                              unsigned(project.mapData.Height())));
        return TilesAdded::Refused;
    }
    std::optional<ImageTiles> tiles =
        ReadImageTiles(files, person, path, project.tileHeader, project.tileData, mode, false, lines);
    if (!tiles) return TilesAdded::Refused;
    const bool newTiles = tiles->count != project.tileHeader.count || tiles->palette != project.tileHeader.palette;
    const Rect area = place ? PlacedArea(project, *tiles, *place) : Rect{};
    // Only a placement that changes a cell is painted.
    bool newCells = false;
    if (place) {
        for (int y = area.top; y < area.bottom && !newCells; ++y)
            for (int x = area.left; x < area.right && !newCells; ++x) {
                const TileRef& r = tiles->cells[size_t(y - area.top) * tiles->widthCells + size_t(x - area.left)];
                const MapCell& cell = project.Cell(uint32_t(x), uint32_t(y));
                const uint16_t tile = place->layer == Layer::FieldB ? cell.fieldB : cell.fieldA;
                const unsigned flip = place->layer == Layer::FieldB ? (cell.prop & 0xFF) : (cell.prop >> 8);
                newCells = tile != r.tile || flip != (r.flip & 0xFFu);
            }
    }
    if (!newTiles && !newCells) return TilesAdded::Unchanged;
    const size_t bytes = project.tileData.size() + tiles->pixels.size() + size_t(area.Width()) * area.Height() * sizeof(MapCell);
    // The tiles and the cells they are painted on are one step: one undo takes both back.
    // What can fail to allocate comes first, so a failure leaves the project as it was.
    std::unique_ptr<AddTilesCommand> addTiles;
    std::unique_ptr<StampCommand> stamp;
    Change change;
    try {
        if (newCells) stamp = std::make_unique<StampCommand>(project, area);
        if (newTiles) {
            addTiles = std::make_unique<AddTilesCommand>(std::move(tiles->pixels), tiles->palette);
            change.Merge(addTiles->Apply(project));
        }
    } catch (const std::bad_alloc&) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes)));
        return TilesAdded::Refused;
    }
    const bool gesture = !history.InGesture();
    if (gesture) history.BeginGesture();
    if (addTiles) history.Record(std::move(addTiles), "Add Tiles from Image");
    if (stamp) {
        PaintPlaced(project, *tiles, area, place->layer);
        history.Record(std::move(stamp), "Add Tiles from Image");
        Change cells;
        cells.cells = area;
        cells.layers = place->layer == Layer::FieldB ? kLayerFieldB : kLayerFieldA;
        change.Merge(cells);
    }
    if (gesture) history.EndGesture();
    project.changes.Publish(change);
    return TilesAdded::Changed;
}

}  // namespace qnm

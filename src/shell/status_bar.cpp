#include "shell/status_bar.h"

#include "platform/text.h"
#include "shell/tab_map.h"

namespace qnm {

StatusBar::StatusBar(const Project& project, Port& port, const MapView& view, const MapEditor& editor,
                     const TilePane& pane, const MapViewHost& host)
    : project_(project), port_(port), view_(view), editor_(editor), pane_(pane), host_(host) {}

std::string StatusBar::FlipText(unsigned flips) {
    std::string text;
    switch (flips & 3) {
        case 1: text = " H"; break;
        case 2: text = " V"; break;
        case 3: text = " HV"; break;
        default: break;
    }
    if (flips & kPriority) text += " P";
    return text;
}

void StatusBar::PointerAt(int x, int y) {
    pointer_ = Point{x, y};
    Refresh();
}

void StatusBar::PointerGone() {
    pointer_.reset();
    Refresh();
}

void StatusBar::Refresh() {
    std::string place, fieldB, fieldA, sprite;
    if (project_.IsOpen()) {
        place = Fmt("%u tiles", unsigned(project_.tileHeader.count));
        if (pointer_ && editor_.InsideMap(pointer_->x, pointer_->y)) {
            const MapEditor::CellHit hit = editor_.CellUnder(pointer_->x, pointer_->y);
            if (hit.accepted) {
                place = Fmt("%lld, %lld", static_cast<long long>(hit.column), static_cast<long long>(hit.row));
                if (host_.CurrentTabMap() == kMapTabGroupEdit) {
                    const int g = host_.Get_EditGroup();
                    const std::optional<size_t> first = g >= 0 ? project_.GetDataPtrGroup(unsigned(g)) : std::nullopt;
                    const size_t index = first ? *first + size_t(hit.column) +
                                                     size_t(hit.row) * project_.groupData[size_t(g)].width
                                               : project_.groupSubData.size();
                    if (index < project_.groupSubData.size()) {
                        const GroupCell& c = project_.groupSubData[index];
                        fieldB = Fmt("Tile: %u", unsigned(c.tile)) + FlipText(c.attr);
                    }
                } else if (size_t(hit.column) + size_t(hit.row) * project_.mapHeader.width < project_.mapData.size()) {
                    const MapCell& c = project_.Cell(uint32_t(hit.column), uint32_t(hit.row));
                    fieldB = Fmt("Field B: %u", unsigned(c.fieldB)) + FlipText(c.prop & 0xFF);
                    fieldA = Fmt("Field A: %u", unsigned(c.fieldA)) + FlipText(c.prop >> 8);
                    sprite = Fmt("Sprite: %u", unsigned(c.sprite));
                }
            }
        } else if (pointer_) {
            const int tile = pane_.TileUnder(pointer_->x, pointer_->y);
            if (tile >= 0) place = Fmt("Tile %d", tile);
        }
    }
    port_.SetStatusText(kStatusPlace, place);
    port_.SetStatusText(kStatusFieldB, fieldB);
    port_.SetStatusText(kStatusFieldA, fieldA);
    port_.SetStatusText(kStatusSprite, sprite);
    port_.SetStatusText(kStatusMapSize,
                        project_.IsOpen() ? Fmt("Map: %u x %u", project_.mapHeader.width, project_.mapHeader.height) : "");
    port_.SetStatusText(kStatusZoom, project_.IsOpen() ? Fmt("Zoom: %d", view_.Zoom()) : "");
}

}  // namespace qnm

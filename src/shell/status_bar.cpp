#include "shell/status_bar.h"

#include <charconv>

#include "shell/tab_map.h"

namespace qnm {

StatusBar::StatusBar(const Project& project, Port& port, const MapView& view, const MapEditor& editor,
                     const TilePane& pane, const MapViewHost& host)
    : project_(project), port_(port), view_(view), editor_(editor), pane_(pane), host_(host) {}

namespace {

void AppendNumber(std::string& text, long long value) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end.ptr);
}

// " H", " V", " HV" or nothing for flip bits 1, 2, 3 and 0, then " P" for the priority bit.
void AppendFlips(std::string& text, unsigned flips) {
    static constexpr const char* kFlips[4] = {"", " H", " V", " HV"};
    text += kFlips[flips & 3];
    if (flips & kPriority) text += " P";
}

}  // namespace

void StatusBar::PointerAt(int x, int y) {
    pointer_ = Point{x, y};
    Refresh();
}

void StatusBar::PointerGone() {
    pointer_.reset();
    Refresh();
}

void StatusBar::Refresh() {
    // The pointer moves far more often than anything it points at changes, so the texts are
    // built in place in strings that keep their room, with no formatting call, and the port
    // passes on only the parts that differ.
    for (std::string& text : texts_) text.clear();
    std::string& place = texts_[kStatusPlace];
    if (project_.IsOpen()) {
        AppendNumber(place, project_.tileHeader.count);
        place += " tiles";
        if (pointer_ && editor_.InsideMap(pointer_->x, pointer_->y)) {
            const MapEditor::CellHit hit = editor_.CellUnder(pointer_->x, pointer_->y);
            if (hit.accepted) {
                place.clear();
                AppendNumber(place, hit.column);
                place += ", ";
                AppendNumber(place, hit.row);
                std::string& fieldB = texts_[kStatusFieldB];
                if (host_.CurrentTabMap() == kMapTabGroupEdit) {
                    const int g = host_.Get_EditGroup();
                    const std::optional<size_t> first = g >= 0 ? project_.GetDataPtrGroup(unsigned(g)) : std::nullopt;
                    const size_t index = first ? *first + size_t(hit.column) +
                                                     size_t(hit.row) * project_.groupData[size_t(g)].width
                                               : project_.groupSubData.size();
                    if (index < project_.groupSubData.size()) {
                        const GroupCell& c = project_.groupSubData[index];
                        fieldB = "Tile: ";
                        AppendNumber(fieldB, c.tile);
                        AppendFlips(fieldB, c.attr);
                    }
                } else if (size_t(hit.column) + size_t(hit.row) * project_.mapHeader.width < project_.mapData.size()) {
                    const MapCell& c = project_.Cell(uint32_t(hit.column), uint32_t(hit.row));
                    fieldB = "Field B: ";
                    AppendNumber(fieldB, c.fieldB);
                    AppendFlips(fieldB, c.prop & 0xFF);
                    std::string& fieldA = texts_[kStatusFieldA];
                    fieldA = "Field A: ";
                    AppendNumber(fieldA, c.fieldA);
                    AppendFlips(fieldA, c.prop >> 8);
                    std::string& sprite = texts_[kStatusSprite];
                    sprite = "Sprite: ";
                    AppendNumber(sprite, c.sprite);
                }
            }
        } else if (pointer_) {
            const int tile = pane_.TileUnder(pointer_->x, pointer_->y);
            if (tile >= 0) {
                place = "Tile ";
                AppendNumber(place, tile);
            }
        }
        std::string& size = texts_[kStatusMapSize];
        size = "Map: ";
        AppendNumber(size, project_.mapHeader.width);
        size += " x ";
        AppendNumber(size, project_.mapHeader.height);
        std::string& zoom = texts_[kStatusZoom];
        zoom = "Zoom: ";
        AppendNumber(zoom, view_.Zoom());
    }
    for (int part = 0; part < kStatusParts; ++part) port_.SetStatusText(part, texts_[size_t(part)]);
}

}  // namespace qnm

/*
 * Builds the short texts of the status bar from the project, the editing state, the two views and
 * the budget, and keeps a passing message beside them. A new pointer position is stored and then
 * goes through the same rebuild as any other change, so the rebuild works from the last known
 * position. It starts from empty texts and no warnings and fills in what applies; without an open
 * project the parts stay empty. The message is separate from the parts and is dropped by the first
 * rebuild that finds another tab or mode than it was said under.
 */
#include "shell/status_bar.h"

#include <charconv>

namespace qnm {

StatusBar::StatusBar(const Project& project, const EditingState& state, const MapView& view, const TilePane& pane,
                     const MapBudget& budget)
    : project_(project), state_(state), view_(view), pane_(pane), budget_(budget) {}

namespace {

// The longest long long takes 20 characters with its sign, so the buffer always suffices and the
// error code needs no check. to_chars writes no terminating zero, hence the append by range.
void AppendNumber(std::string& text, long long value) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end.ptr);
}

// " H", " V", " HV" or nothing for flip bits 1, 2, 3 and 0, then " P" for the priority bit.
void AppendFlips(std::string& text, unsigned flips) {
    static constexpr const char* kFlips[4] = {"", " H", " V", " HV"};
    // The mask keeps the index within 0 to 3 whatever other bits flips carries.
    text += kFlips[flips & 3];
    if (flips & kPriority) text += " P";
}

}  // namespace

// Nothing is rebuilt here: the tabs and the mode are only noted for Refresh to compare with.
void StatusBar::Say(std::string text) {
    message_ = std::move(text);
    saidOnMap_ = state_.mapTab;
    saidOnPane_ = state_.paneTab;
    saidInMode_ = state_.mode;
}

void StatusBar::PointerAt(std::optional<Point> client) {
    pointer_ = client;
    Refresh();
}

void StatusBar::Refresh() {
    // The pointer moves far more often than anything it points at changes, so the texts are
    // built in place in strings that keep their room, with no formatting call, and the window
    // repaints only the parts that differ.
    for (std::string& text : texts_) text.clear();
    // Warnings are set again only for an open project, so without this a closed one would leave
    // its own behind.
    warns_.fill(false);
    // A message dropped here does not come back when the earlier tab or mode does.
    if (state_.mapTab != saidOnMap_ || state_.paneTab != saidOnPane_ || state_.mode != saidInMode_) message_.clear();
    std::string& place = texts_[kStatusPlace];
    if (project_.IsOpen()) {
        // The count stands unless a cell or a pane tile replaces it below. A point in the map view
        // without an accepted cell keeps it, and the pane is not asked.
        AppendNumber(place, project_.tileHeader.count);
        place += " tiles";
        if (pointer_ && view_.Contains(*pointer_)) {
            const CellHit hit = view_.CellAt(*pointer_);
            if (hit.accepted) {
                place.clear();
                AppendNumber(place, hit.column);
                place += ", ";
                AppendNumber(place, hit.row);
                std::string& fieldB = texts_[kStatusFieldB];
                if (state_.mapTab == MapTab::GroupEdit) {
                    const int g = state_.editedGroup;
                    const std::optional<size_t> first = g >= 0 ? project_.FirstGroupCell(unsigned(g)) : std::nullopt;
                    // A group's cells lie row by row from its first one: with first 10 and width
                    // 4, column 2 of row 1 is 10 + 2 + 4 = 16. Without an edited group or a first
                    // cell the index becomes the array's size, which the test below turns away,
                    // leaving the part empty.
                    const size_t index = first ? *first + size_t(hit.column) +
                                                     size_t(hit.row) * project_.groupData[size_t(g)].width
                                               : project_.groupSubData.size();
                    if (index < project_.groupSubData.size()) {
                        const GroupCell& c = project_.groupSubData[index];
                        fieldB = "Tile: ";
                        AppendNumber(fieldB, c.tile);
                        AppendFlips(fieldB, c.attr);
                    }
                } else {
                    const MapCell& c = project_.Cell(uint32_t(hit.column), uint32_t(hit.row));
                    fieldB = "Field B: ";
                    AppendNumber(fieldB, c.fieldB);
                    // One prop value carries the flips of both tiles, Field B's in the low byte
                    // and Field A's above it: 0x0201 gives " H" here and " V" for Field A.
                    AppendFlips(fieldB, c.prop & 0xFF);
                    std::string& fieldA = texts_[kStatusFieldA];
                    fieldA = "Field A: ";
                    AppendNumber(fieldA, c.fieldA);
                    AppendFlips(fieldA, c.prop >> 8);
                    std::string& sprite = texts_[kStatusSprite];
                    // The value tabs name the cell's whole value there: the map shows only its
                    // colour and low byte.
                    if (state_.mapTab == MapTab::Flags) {
                        sprite = "Flags: ";
                        AppendNumber(sprite, (long long)c.flags);
                    } else if (state_.mapTab == MapTab::Specials) {
                        sprite = "Specials: ";
                        AppendNumber(sprite, (long long)c.specials);
                    } else {
                        sprite = "Sprite: ";
                        AppendNumber(sprite, c.sprite);
                    }
                }
            }
        } else if (pointer_) {
            // A negative result means no tile lies there, and the tile count stays.
            const int tile = pane_.TileAt(*pointer_);
            if (tile >= 0) {
                place = "Tile ";
                AppendNumber(place, tile);
            }
        }
        std::string& size = texts_[kStatusMapSize];
        size = "Map: ";
        AppendNumber(size, project_.mapData.Width());
        size += " x ";
        AppendNumber(size, project_.mapData.Height());
        std::string& zoom = texts_[kStatusZoom];
        zoom = "Zoom: ";
        AppendNumber(zoom, view_.Zoom());
        // The budget's figures are kept as the cells change: reading them costs nothing.
        const BudgetFigures figures = budget_.Figures();
        std::string& vram = texts_[kStatusVram];
        vram = "VRAM ";
        AppendNumber(vram, (long long)figures.vramTiles);
        vram += "/";
        AppendNumber(vram, kGameVramSlots);
        warns_[kStatusVram] = figures.VramOver();
        std::string& colours = texts_[kStatusColours];
        colours = "Colours ";
        for (int l = 0; l < 4; ++l) {
            if (l > 0) colours += "/";
            AppendNumber(colours, figures.colours[size_t(l)]);
        }
        colours += " of ";
        AppendNumber(colours, kLineColours);
        warns_[kStatusColours] = figures.LinesRefused();
        // An empty rectangle means the frame is not shown, so its part keeps the empty text.
        if (!view_.FrameRect().Empty()) {
            std::string& frame = texts_[kStatusFrame];
            frame = "Frame: ";
            AppendNumber(frame, state_.frameCell.x);
            frame += ", ";
            AppendNumber(frame, state_.frameCell.y);
        }
    }
}

}  // namespace qnm

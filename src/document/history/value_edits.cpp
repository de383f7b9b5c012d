/*
 * Writes one value word into many cells as a single undoable step. Fill and Paste each describe
 * their cells as runs and their values as a function, and hand both to Edit, which finds the cells
 * that differ, announces the change, writes it, records a command holding the old words and
 * publishes. Undo and redo then exchange those kept words with the map's.
 */
#include "document/history/value_edits.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace qnm {
namespace {

// A change of one value word of many cells: the words the door overwrote, each with its
// cell's index, swapped with the map's on undo and redo.
class ValueWordsCommand : public Command {
public:
    struct Entry {
        uint32_t index;  // x + y * the map's width
        uint32_t value;
    };
    ValueWordsCommand(ValueWord word, Rect cells, std::vector<Entry> entries)
        : word_(word), cells_(cells), entries_(std::move(entries)) {}

    Change Apply(Project& project) override { return Swap(project); }
    Change Revert(Project& project) override { return Swap(project); }
    Change Coming(const Project&) const override { return Report(); }
    uint64_t Bytes() const override { return sizeof(*this) + entries_.capacity() * sizeof(Entry); }

private:
    Change Report() const {
        Change c;
        c.cells = cells_;
        c.layers = ValueLayer(word_);
        return c;
    }
    Change Swap(Project& project) {
        for (Entry& e : entries_) {
            // An index beyond the current grid is skipped rather than written out of bounds.
            if (e.index >= project.mapData.size()) continue;
            MapCell& c = project.mapData[e.index];
            const uint32_t now = ValueIn(c, word_);
            PutValue(c, word_, e.value);
            // Keeping the word just replaced makes the next Swap undo this one.
            e.value = now;
        }
        return Report();
    }

    ValueWord word_;
    Rect cells_;  // the changed cells' rectangle
    std::vector<Entry> entries_;
};

}  // namespace

template <class Runs, class Value>
Rect ValueEdits::Edit(Rect area, Runs runs, Value value, ValueWord word, const char* name) {
    area = area.Intersect({0, 0, int(project_.mapData.Width()), int(project_.mapData.Height())});
    if (area.Empty()) return {};
    // What changes is found first, so a write of the words the cells hold already is no step
    // and announces nothing.
    std::vector<ValueWordsCommand::Entry> entries;
    Rect touched;
    const uint32_t width = project_.mapData.Width();
    try {
        for (int y = area.top; y < area.bottom; ++y) {
            const MapCell* row = project_.mapData.Row(uint32_t(y)).data();
            runs(y, [&](int x0, int x1) {
                // Only the rows were clipped by the loop, so a run may still reach past the area's
                // sides and is cut here before row is indexed.
                x0 = std::max(x0, area.left);
                x1 = std::min(x1, area.right);
                for (int x = x0; x < x1; ++x) {
                    if (ValueIn(row[x], word) == value(x, y)) continue;
                    // The 0 holds the place of the old word, which the writing pass below fills
                    // in.
                    entries.push_back({uint32_t(x) + uint32_t(y) * width, 0});
                    touched = Bounding(touched, {x, y, x + 1, y + 1});
                }
            });
        }
    } catch (const std::bad_alloc&) {
        // Nothing has been written or announced yet, so running out of memory while collecting
        // leaves the map as it was.
        return {};
    }
    if (entries.empty()) return {};
    Change change;
    change.cells = touched;
    change.layers = ValueLayer(word);
    project_.changes.Announce(change);
    for (ValueWordsCommand::Entry& e : entries) {
        MapCell& c = project_.mapData[e.index];
        e.value = ValueIn(c, word);
        // Turns the index back into x and y: with width 64, cell (5, 2) has index 133, and 133 %
        // 64 = 5, 133 / 64 = 2.
        PutValue(c, word, value(int(e.index % width), int(e.index / width)));
    }
    history_.Record(std::make_unique<ValueWordsCommand>(word, touched, std::move(entries)), name);
    project_.changes.Publish(change);
    return touched;
}

Rect ValueEdits::Fill(const CellSet& cells, ValueWord word, uint32_t value, const char* name) {
    return Edit(
        cells.Bounds(), [&cells](int y, auto f) { cells.ForEachRun(uint32_t(y), f); },
        [value](int, int) { return value; }, word, name);
}

Rect ValueEdits::Paste(const Region& region, Point at, ValueWord word) {
    if (region.kind != RegionKind::Values || region.Empty()) return {};
    // The far edges are added in 64 bits and capped, so a position near the largest int can't
    // overflow.
    const Rect area{at.x, at.y, int(std::min<int64_t>(int64_t(at.x) + region.width, INT32_MAX)),
                    int(std::min<int64_t>(int64_t(at.y) + region.height, INT32_MAX))};
    auto runs = [&](int y, auto f) {
        // Shifts mask runs into map columns: with at.x = -2, a run 0 to 5 becomes -2 to 3, which
        // Edit cuts to 0 to 3.
        region.mask.ForEachRun(uint32_t(y - at.y), [&](int x0, int x1) { f(x0 + at.x, x1 + at.x); });
    };
    // The source word is read from flags whichever word is the target.
    auto value = [&](int x, int y) { return region.At(uint32_t(x - at.x), uint32_t(y - at.y)).flags; };
    return Edit(area, runs, value, word, "Paste");
}

}  // namespace qnm

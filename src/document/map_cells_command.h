#pragma once
// Painting and erasing on the map: the cells a gesture touched, each with the value it held
// before its first touch, so a drag back and forth over the same cells stays small.

#include <cstdint>

#include "document/command.h"
#include "document/first_values.h"

namespace qnm {

class MapCellsCommand : public Command {
public:
    // Records the value map cell `index` (x + y * width) holds now, unless it was touched
    // already. Only before Seal.
    void Touch(const Project& project, size_t index);

    // Each swaps the kept values with the cells': the project gets the other version.
    Change Apply(Project& project) override;
    Change Revert(Project& project) override;
    uint64_t Bytes() const override { return sizeof(*this) + cells_.Bytes(); }
    void Seal() override { cells_.Seal(); }
    bool Trim(const Project& project) override;

private:
    Change Swap(Project& project);

    FirstValues<MapCell> cells_;
    Rect bounds_;  // the touched cells, in map cells
};

}  // namespace qnm

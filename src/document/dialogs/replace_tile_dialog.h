#pragma once
// The "Replace Tile..." dialog: the tile to look for and the tile that takes its place, both
// by number, checked against the tile set before anything is replaced.

#include <cstdint>
#include <functional>

#include "platform/dialog.h"
#include "platform/person.h"

namespace qnm {

class ReplaceTileDialog : public Dialog {
public:
    // What OK does with the two tiles once they passed the checks.
    using Accept = std::function<void(uint16_t from, uint16_t to)>;
    // from and to are the numbers the fields start with; count is the tile set's size. The
    // person outlives the dialog.
    ReplaceTileDialog(int from, int to, unsigned count, Person& person, Accept accept);

    void Init() override;
    // OK: a field that is not a number below 65536 (the tile to look for) or below the tile
    // count (the tile that replaces it) keeps the dialog open after its warning; otherwise the
    // tile is replaced and the dialog ends with kDialogOk. Cancel ends it.
    DialogAction Input(int field, FieldInput input) override;

private:
    int from_;
    int to_;
    unsigned count_;
    Person& person_;
    Accept accept_;
};

}  // namespace qnm

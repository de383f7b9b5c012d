#pragma once
// Tools > Go to Tile: the number of the tile to make current (or of the sprite or group, on
// those tabs of the tile pane), checked against how many there are.

#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/person.h"

namespace qnm {

class GoToDialog : public Dialog {
public:
    // What OK does with a number below count.
    using Accept = std::function<void(int index)>;
    // what names the library's items ("Tile", "Sprite", "Group"); current is the number the
    // field starts with. The person outlives the dialog.
    GoToDialog(const std::string& what, int count, int current, Person& person, Accept accept);

    void Init() override;
    // OK: a number from 0 to count - 1 is taken and ends the dialog; anything else keeps it
    // open after "Choose a number from 0 to %d" (caption "Warning"). Cancel ends it.
    DialogAction Input(int field, FieldInput input) override;

private:
    int count_;
    int current_;
    Person& person_;
    Accept accept_;
};

}  // namespace qnm

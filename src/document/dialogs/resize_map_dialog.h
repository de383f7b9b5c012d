#pragma once
// The "Change size map" dialog of Tools > Resize Map: the map's size and the new one, checked
// (AcceptMapSize) before the map is resized.

#include "document/operations/map_resize.h"
#include "platform/dialog.h"
#include "platform/ids.h"

namespace qnm {

class ResizeMapDialog : public Dialog {
public:
    // owner outlives the dialog.
    explicit ResizeMapDialog(MapResize& owner);
    // Both sizes start as the map's.
    void Init() override;
    // OK: a size that is refused keeps the dialog open after its message; otherwise the map
    // is resized and the dialog ends with kDialogOk. Cancel ends it.
    DialogAction Input(int field, FieldInput input) override;

private:
    MapResize& owner_;
};

}  // namespace qnm

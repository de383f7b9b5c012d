#pragma once
// The New Map dialog: width, height and a tile file, typed or chosen with "Choose".

#include "platform/dialog.h"
#include "platform/ids.h"

namespace qnm {

class NewMap;

class NewMapDialog : public Dialog {
public:
    explicit NewMapDialog(NewMap& owner);
    void Init() override;
    DialogAction Input(int field, FieldInput input) override;

private:
    NewMap& owner_;
};

}  // namespace qnm

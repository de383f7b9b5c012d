#pragma once
// The New Map dialog (2560): width, height and a tile file, typed or chosen with "Choose".

#include "platform/dialog.h"

namespace qnm {

class NewMap;

enum NewMapControl : int {
    kNewMapWidth = 40960,
    kNewMapHeight = 40961,
    kNewMapPath = 40962,
    kNewMapChoose = 40963,
};

class NewMapDialog : public Dialog {
public:
    explicit NewMapDialog(NewMap& owner);
    void Init() override;
    DialogAction Command(int controlId, int notifyCode) override;

private:
    NewMap& owner_;
};

}  // namespace qnm

/*
 * Adds controls to a dialog and finds them for reading, an unknown id reading as a default
 * control.
 */
#include "platform/dialog.h"

namespace qnm {

void Dialog::AddControl(int id, ControlKind kind, std::string label) {
    // An id added again keeps its place in the order.
    if (!Has(id)) order_.push_back(id);
    DialogControl& c = controls_[id];
    c.kind = kind;
    c.label = std::move(label);
}

const DialogControl& Dialog::Control(int id) const {
    static const DialogControl none{};
    auto it = controls_.find(id);
    return it == controls_.end() ? none : it->second;
}

}  // namespace qnm

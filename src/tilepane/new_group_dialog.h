#pragma once
// The "New Group..." dialog (1536): a group's width and height in cells, checked against the
// map's size before the group is added.

#include "document/project.h"
#include "platform/dialog.h"
#include "platform/port.h"

namespace qnm {

class GroupLibrary;

enum NewGroupControl : int { kNewGroupWidth = 24576, kNewGroupHeight = 24577 };

class NewGroupDialog : public Dialog {
public:
    // Everything passed in outlives the dialog.
    NewGroupDialog(const Project& project, Port& port, GroupLibrary& groups);

    // Both sizes start as "1".
    void Init() override;
    // OK: a size of 0, or one not below the map's, keeps the dialog open after its warning;
    // otherwise the group is added and the dialog ends with IDOK. Cancel ends it.
    DialogAction Command(int controlId, int notifyCode) override;

private:
    const Project& project_;
    Port& port_;
    GroupLibrary& groups_;
};

}  // namespace qnm

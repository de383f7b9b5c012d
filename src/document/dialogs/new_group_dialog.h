#pragma once
// The "New Group..." dialog: a group's width and height in cells, checked against the
// map's size before the group is added.

#include <functional>

#include "document/model/project.h"
#include "platform/dialog.h"
#include "platform/ids.h"
#include "platform/person.h"

namespace qnm {

class NewGroupDialog : public Dialog {
public:
    // What OK does with the sizes once they passed the checks.
    using Accept = std::function<void(int width, int height)>;
    // The project and the person outlive the dialog.
    NewGroupDialog(const Project& project, Person& person, Accept accept);

    // Both sizes start as "1".
    void Init() override;
    // OK: a size of 0, or one not below the map's, keeps the dialog open after its warning;
    // otherwise the group is added and the dialog ends with kDialogOk. Cancel ends it.
    DialogAction Input(int field, FieldInput input) override;

private:
    const Project& project_;
    Person& person_;
    Accept accept_;
};

}  // namespace qnm

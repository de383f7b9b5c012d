#pragma once
// A modal dialog as data: its fields, and what it does with each input (Input) and when it
// opens (Init). The port runs it: the Qt form binds widgets to the fields and passes on what
// the person does; the console and the tests' fake play a script of inputs against it.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qnm {

// What the person did to a field: pressed it (a button, a link), or chose another item of it
// (a list).
enum class FieldInput { Pressed, Chosen };

// What the dialog asks of whoever runs it after an input.
enum class DialogAction { Stay, EndOk, EndCancel };

enum class ControlKind { Label, Edit, NumberEdit, ReadOnlyEdit, CheckBox, Combo, Button, DefaultButton };

// One control of a dialog: whatever the user can type, tick or choose.
struct DialogControl {
    ControlKind kind = ControlKind::Label;
    std::string label;                // caption of a button, check box or label
    std::string text;                 // contents of an edit field or static value
    bool checked = false;
    bool enabled = true;
    bool shown = true;                // false: the control is not on the dialog at all
    std::vector<std::string> items;   // combo-box items
    int selection = -1;               // combo-box selection, -1 for none
};

class Dialog {
public:
    Dialog(int resourceId, std::string caption) : resourceId_(resourceId), caption_(std::move(caption)) {}
    virtual ~Dialog() = default;

    int ResourceId() const { return resourceId_; }
    const std::string& Caption() const { return caption_; }

    // The dialog opens: fills the controls.
    virtual void Init() {}
    // The person pressed field, or chose another item of it (OK is kDialogOk, Cancel
    // kDialogCancel): what the dialog does next.
    virtual DialogAction Input(int field, FieldInput input) = 0;

    // Controls in the order they were added (the order a view lays them out in).
    void AddControl(int id, ControlKind kind, std::string label = {});
    const std::vector<int>& Order() const { return order_; }
    bool Has(int id) const { return controls_.count(id) != 0; }
    DialogControl& Control(int id) { return controls_[id]; }
    const DialogControl& Control(int id) const;

    // An owner-drawn control's picture changed: whoever shows the dialog draws it again.
    void Redraw(int id) { redrawn_.push_back(id); }
    // The controls asked to be drawn again since the last call, in order.
    std::vector<int> TakeRedrawn() { return std::exchange(redrawn_, {}); }

    const std::string& Text(int id) const { return Control(id).text; }
    void SetText(int id, std::string text) { Control(id).text = std::move(text); }
    bool Checked(int id) const { return Control(id).checked; }
    void SetChecked(int id, bool on) { Control(id).checked = on; }
    bool Enabled(int id) const { return Control(id).enabled; }
    void SetEnabled(int id, bool on) { Control(id).enabled = on; }
    bool Shown(int id) const { return Control(id).shown; }
    void SetShown(int id, bool on) { Control(id).shown = on; }
    int Selection(int id) const { return Control(id).selection; }
    void SetSelection(int id, int index) { Control(id).selection = index; }

private:
    int resourceId_;
    std::string caption_;
    std::map<int, DialogControl> controls_;
    std::vector<int> order_;
    std::vector<int> redrawn_;
};

}  // namespace qnm

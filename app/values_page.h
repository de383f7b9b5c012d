#pragma once
// The "Values" page of the tile pane: the number the Flags and Specials tabs paint, in a field
// that takes decimal or 0x hex (text that is no 32-bit value can't be typed; the text is
// applied with Enter or when the field is left, and only when it is a whole value), and the
// value names of the settings as a list, each in the colour the map shows it in; choosing one
// makes its value current. The field shows the editing state's value whenever it changes
// elsewhere (an Info pick). While the field has the keyboard, keys without Ctrl are the
// field's own: typing a digit or "F" edits the number and never switches a mode.

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;

namespace qnm {

class Editor;

class ValuesPage : public QWidget {
public:
    // The editor outlives the page.
    ValuesPage(Editor& editor, QWidget* parent);

    // Shows the editing state's value (unless the person is typing one) and the settings' names.
    void Sync();
    // The text a value is shown in: decimal, or 0x hex after the person typed hex.
    QString Text(uint32_t value) const;

    QLineEdit* Field() const;
    QListWidget* Names() const { return names_; }

private:
    // Enter or the field lost the keyboard: a whole value typed becomes current, and the field
    // shows the current value.
    void Apply();
    // The field shows the current value (Escape: what was typed is dropped).
    void Finished();
    void FillNames();

    Editor& editor_;
    QLineEdit* field_ = nullptr;
    QListWidget* names_ = nullptr;
    bool hex_ = false;      // the person typed the last value in hex
    bool filled_ = false;   // the list holds the settings' names
};

}  // namespace qnm

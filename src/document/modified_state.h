#pragma once
// Whether the open project holds changes that its files do not. The doors of change (map and
// group cells, the libraries, the resize) call MarkChanged; save, load, new and import say
// what the stores match once they are done. Everything else only asks IsModified(): when the
// edits are kept as a history, IsModified becomes "the current step is not the saved one" and
// the callers stay as they are.

namespace qnm {

class ModifiedState {
public:
    // A door of change wrote the stores.
    void MarkChanged() { modified_ = true; }
    // The four files now hold exactly the stores.
    void MarkSaved() { modified_ = false; }
    // A whole project replaced the stores: clean when they match files just read whole,
    // unsaved when they came from elsewhere (a Korvel import, a short or damaged file).
    void MarkOpened(bool clean) { modified_ = !clean; }
    // True while there is something a Load, New, Import or Exit would lose.
    bool IsModified() const { return modified_; }

private:
    bool modified_ = false;
};

}  // namespace qnm

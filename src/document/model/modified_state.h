#pragma once
// Whether the open project holds changes that its files do not. Save, load, new and import say
// what the stores match once they are done; everything else only asks IsModified(). Once the
// Editor ties it to the project's history (Follow), the answer comes from there: modified means
// a change is being made or the present step is not the saved one, so undoing back to the save
// is clean again. A copy of a project keeps the answer its original gave, not the history.

namespace qnm {

class History;

class ModifiedState {
public:
    ModifiedState() = default;
    ModifiedState(const ModifiedState& other) : modified_(other.IsModified()) {}
    ModifiedState& operator=(const ModifiedState& other);

    // From now on the answer is the history's, which outlives this state (or until Follow(nullptr)).
    void Follow(History* history) { history_ = history; }
    // The four files now hold exactly the stores.
    void MarkSaved();
    // A whole project replaced the stores: clean when they match files just read whole,
    // unsaved when they came from elsewhere (a Korvel import, a short or damaged file). The
    // history starts afresh.
    void MarkOpened(bool clean);
    // True while there is something a Load, New, Import or Exit would lose.
    bool IsModified() const;

private:
    bool modified_ = false;
    History* history_ = nullptr;
};

}  // namespace qnm

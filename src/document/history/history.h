#pragma once
// The history of the project's changes: a line of steps, each one gesture (button down to
// button up) or one menu command, made of the commands the doors of change recorded. Undo
// and redo move along the line and report what they changed. The history also knows which
// step was saved last, which is what "modified" means. Memory is bounded: the oldest steps go
// first, counted in the exact bytes the steps hold.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/history/command.h"
#include "document/model/project.h"

namespace qnm {

class History {
public:
    static constexpr uint64_t kDefaultBound = uint64_t(64) << 20;

    // The project outlives the history. bound is in bytes.
    explicit History(Project& project, uint64_t bound = kDefaultBound);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // --- gestures ---
    // Button down: every change until EndGesture joins one step.
    void BeginGesture();
    // Button up: the step is closed (and left out when it changed nothing).
    void EndGesture();
    bool InGesture() const { return gesture_; }
    // Closes the step being built now, if any; a gesture that goes on starts a new one. Save,
    // load, new and import call it first.
    void CloseStep();

    // --- the doors record here ---
    // Before map cell `index` is written: keeps its value, once per step. name is the step's
    // name if this starts it (a string that lives for the whole run).
    void TouchCell(size_t index, const char* name);
    // Before cell `cell` of group `group` is written; the same way.
    void TouchGroupCell(unsigned group, size_t cell, const char* name);
    // After the cells touched since the last call were written: the step is closed unless a
    // gesture holds it.
    void Settle();
    // A command the door has just applied joins the step being built (or makes a step of its
    // own outside a gesture).
    void Record(std::unique_ptr<Command> command, const char* name);

    // --- moving along the line ---
    // Neither works while a gesture is open.
    bool CanUndo() const;
    bool CanRedo() const;
    // What the step to undo or redo is called; "" when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    // The names of the steps that can be undone (the next one first) and redone (likewise).
    std::vector<std::string> UndoNames() const;
    std::vector<std::string> RedoNames() const;
    // Takes one step back or forward; what it changed (also published on the project's change
    // feed), or nothing when there was no step or a gesture is open.
    std::optional<Change> Undo();
    std::optional<Change> Redo();

    // --- the saved state ---
    // A new, loaded or imported project: no steps, and the present state is the saved one.
    void Clear();
    // The present state was just saved (the open step is closed first).
    void MarkSaved();
    // The present state matches no file (an import, a damaged load): modified until the next
    // save.
    void MarkUnsaved();
    // The project differs from its last save: a change is being built, or the present step is
    // not the saved one.
    bool Modified() const;

    // Bytes held by the steps (their commands and the blocks those keep).
    uint64_t Bytes() const { return bytes_; }
    // How many steps are kept, undone ones included.
    size_t Steps() const { return steps_.size(); }

private:
    struct Step {
        const char* name = "";
        std::vector<std::unique_ptr<Command>> commands;
        uint64_t bytes = 0;
    };
    // The step being built, opened when the first change of a gesture arrives.
    Step& Pending(const char* name);
    // Makes command the last of the pending step; the one before it is sealed.
    void Append(std::unique_ptr<Command> command, const char* name);
    static uint64_t CountBytes(const Step& step);
    // Drops the oldest steps (or, with none left to undo, the furthest redo steps) while the
    // steps hold more than the bound and more than one is left.
    void KeepBound();
    uint64_t Position() const { return base_ + current_; }
    // Announces the map cells a step is about to write, and publishes what it changed, on the
    // project's change feed.
    void Announce(Change& coming) const;
    void Publish(Change& change) const;

    Project& project_;
    uint64_t bound_;
    std::deque<Step> steps_;
    size_t current_ = 0;    // steps_[0 .. current_) are done, the rest undone
    uint64_t base_ = 0;     // how many steps were dropped from the front
    std::optional<Step> pending_;
    bool gesture_ = false;
    uint64_t bytes_ = 0;
    // The position that was saved, or nothing when no step reaches a saved state.
    std::optional<uint64_t> saved_ = 0;
};

}  // namespace qnm

/*
 * Builds, stores and replays the steps of undo and redo. Recorded commands gather in pending_;
 * CloseStep seals and trims them, cuts off the undone steps and puts the result at the end of the
 * line. Undo and Redo announce the cells to come, run a step's commands, recount its bytes and
 * publish the change. Position, the sum of base_ and current_, keeps its meaning when old steps
 * are dropped, and comparing it with saved_ tells whether the project is modified.
 */
#include "document/history/history.h"

#include "document/history/cells_command.h"

namespace qnm {

History::History(Project& project, uint64_t bound) : project_(project), bound_(bound) {}

History::~History() = default;

void History::BeginGesture() { gesture_ = true; }

void History::EndGesture() {
    gesture_ = false;
    CloseStep();
}

// The name counts only when it opens the step: a gesture that paints first and erases later stays
// "Paint".
History::Step& History::Pending(const char* name) {
    // Built whole and assigned: clang cannot yet see Step as default-constructible here.
    if (!pending_) pending_ = Step{name, {}, 0};
    return *pending_;
}

void History::Append(std::unique_ptr<Command> command, const char* name) {
    Step& step = Pending(name);
    if (!step.commands.empty()) step.commands.back()->Seal();
    step.commands.push_back(std::move(command));
}

void History::TouchCell(size_t index, const char* name) {
    Step& step = Pending(name);
    // Touches join the last command and no earlier one. Paint, stamp, paint in one gesture makes
    // three commands, so undoing them in reverse brings back each state in turn.
    auto* last = step.commands.empty() ? nullptr : dynamic_cast<MapCellsCommand*>(step.commands.back().get());
    if (!last) {
        auto fresh = std::make_unique<MapCellsCommand>();
        last = fresh.get();
        // The raw pointer stays good after the move, since the command object itself does not
        // move.
        Append(std::move(fresh), name);
    }
    last->Touch(project_, index);
}

void History::TouchGroupCell(unsigned group, size_t cell, const char* name) {
    Step& step = Pending(name);
    auto* last = step.commands.empty() ? nullptr : dynamic_cast<GroupCellsCommand*>(step.commands.back().get());
    // One command covers one group, so touching another group starts a new command.
    if (!last || last->block().group != group) {
        auto fresh = std::make_unique<GroupCellsCommand>(GroupBlock{group});
        last = fresh.get();
        Append(std::move(fresh), name);
    }
    last->Touch(project_, cell);
}

void History::Settle() {
    if (!gesture_) CloseStep();
}

void History::Record(std::unique_ptr<Command> command, const char* name) {
    // The project is as the command just left it, so one that changed nothing can go now.
    if (command->Trim(project_)) Append(std::move(command), name);
    Settle();
}

void History::CloseStep() {
    if (!pending_) return;
    Step step = std::move(*pending_);
    // Moving out of the optional leaves it engaged; without the reset, CanUndo and CanRedo would
    // stay false.
    pending_.reset();
    for (auto& command : step.commands) command->Seal();
    // The project is as the last command left it, so that one can tell what changed nothing;
    // when it goes, the same holds for the one before.
    while (!step.commands.empty() && !step.commands.back()->Trim(project_)) step.commands.pop_back();
    if (step.commands.empty()) return;
    step.commands.shrink_to_fit();
    // Counted after sealing, trimming and shrinking, so the sum matches what the step really
    // holds.
    step.bytes = CountBytes(step);
    // A new step ends the steps that were undone; a saved state among them can't come back.
    while (steps_.size() > current_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    // Saved at 5 and undone to 3, a new step gets position 4; left alone, the mark at 5 would
    // later match a different state.
    if (saved_ && *saved_ > Position()) saved_.reset();
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    ++current_;
    KeepBound();
}

uint64_t History::CountBytes(const Step& step) {
    uint64_t bytes = sizeof(Step) + step.commands.capacity() * sizeof(std::unique_ptr<Command>);
    for (const auto& command : step.commands) bytes += command->Bytes();
    return bytes;
}

void History::KeepBound() {
    // The last remaining step is kept even when it alone exceeds the bound, so a step just closed
    // can be undone.
    while (bytes_ > bound_ && steps_.size() > 1) {
        if (current_ > 0) {
            bytes_ -= steps_.front().bytes;
            steps_.pop_front();
            // The two counters move against each other, so Position stays put: 0 + 5 becomes 1 +
            // 4. A save at 0 is then out of reach and is forgotten.
            ++base_;
            --current_;
            if (saved_ && *saved_ < base_) saved_.reset();
        } else {
            bytes_ -= steps_.back().bytes;
            steps_.pop_back();
            // With base_ 2 and three steps left, redo reaches position 5 at most, so a save at 6
            // is lost.
            if (saved_ && *saved_ > base_ + steps_.size()) saved_.reset();
        }
    }
}

bool History::CanUndo() const { return !gesture_ && !pending_ && current_ > 0; }

bool History::CanRedo() const { return !gesture_ && !pending_ && current_ < steps_.size(); }

std::string History::UndoName() const { return CanUndo() ? steps_[current_ - 1].name : ""; }

std::string History::RedoName() const { return CanRedo() ? steps_[current_].name : ""; }

// Unlike UndoName this does not ask CanUndo, so the names are listed during a gesture too.
std::vector<std::string> History::UndoNames() const {
    std::vector<std::string> names;
    for (size_t i = current_; i > 0; --i) names.emplace_back(steps_[i - 1].name);
    return names;
}

std::vector<std::string> History::RedoNames() const {
    std::vector<std::string> names;
    for (size_t i = current_; i < steps_.size(); ++i) names.emplace_back(steps_[i].name);
    return names;
}

std::optional<Change> History::Undo() {
    if (!CanUndo()) return std::nullopt;
    Step& step = steps_[current_ - 1];
    Change coming;
    for (auto it = step.commands.rbegin(); it != step.commands.rend(); ++it) coming.Merge((*it)->Coming(project_));
    Announce(coming);
    Change change;
    // Backwards, because a later command may have written over what an earlier one left, and
    // Revert needs the state its own Apply left.
    for (auto it = step.commands.rbegin(); it != step.commands.rend(); ++it) change.Merge((*it)->Revert(project_));
    --current_;
    // What a command keeps depends on which side of it the project is.
    bytes_ -= step.bytes;
    step.bytes = CountBytes(step);
    bytes_ += step.bytes;
    KeepBound();
    Publish(change);
    return change;
}

std::optional<Change> History::Redo() {
    if (!CanRedo()) return std::nullopt;
    Step& step = steps_[current_];
    Change coming;
    for (auto& command : step.commands) coming.Merge(command->Coming(project_));
    Announce(coming);
    Change change;
    // Forwards, in the order the commands were recorded.
    for (auto& command : step.commands) change.Merge(command->Apply(project_));
    ++current_;
    bytes_ -= step.bytes;
    step.bytes = CountBytes(step);
    bytes_ += step.bytes;
    KeepBound();
    Publish(change);
    return change;
}

void History::Announce(Change& coming) const {
    // As Publish reports them: whole cells.
    if (!coming.cells.Empty() && coming.layers == 0) coming.layers = kAllLayers;
    project_.changes.Announce(coming);
}

// Fills in the layers of the caller's own object, so the change that Undo and Redo return matches
// the published one.
void History::Publish(Change& change) const {
    // A step puts back whole cells, whichever of their fields it wrote.
    if (!change.cells.Empty() && change.layers == 0) change.layers = kAllLayers;
    project_.changes.Publish(change);
}

void History::Clear() {
    steps_.clear();
    current_ = 0;
    base_ = 0;
    pending_.reset();
    bytes_ = 0;
    // Equals Position after the resets above, so the project counts as unmodified.
    saved_ = 0;
}

void History::MarkSaved() {
    // The open step must get its position first; closed after the save, it would make the saved
    // project look modified.
    CloseStep();
    saved_ = Position();
}

void History::MarkUnsaved() { saved_.reset(); }

// An empty saved_ differs from every position, which is how MarkUnsaved takes effect.
bool History::Modified() const { return (pending_ && !pending_->commands.empty()) || saved_ != Position(); }

}  // namespace qnm

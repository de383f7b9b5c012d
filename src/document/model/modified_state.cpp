/*
 * Keeps a plain flag for a project without a history and passes the question to the history once
 * one is followed.
 */
#include "document/model/modified_state.h"

#include "document/history/history.h"

namespace qnm {

ModifiedState& ModifiedState::operator=(const ModifiedState& other) {
    // Only the answer is copied; history_ stays as it was, so an assigned-to state goes on
    // following its own history.
    if (this != &other) modified_ = other.IsModified();
    return *this;
}

void ModifiedState::MarkSaved() {
    modified_ = false;
    if (history_) history_->MarkSaved();
}

void ModifiedState::MarkOpened(bool clean) {
    modified_ = !clean;
    if (!history_) return;
    history_->Clear();
    if (!clean) history_->MarkUnsaved();
}

bool ModifiedState::IsModified() const { return history_ ? history_->Modified() : modified_; }

}  // namespace qnm

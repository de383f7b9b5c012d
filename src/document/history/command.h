#pragma once
// One change of the stores as the history keeps it: it can be taken back out of the project
// and put in again, and says how many bytes it holds. A command names what it changes by index
// (a cell, a group, an object), never by address, so it stays right while the blocks move.

#include <cstdint>

#include "document/model/change.h"
#include "document/model/project.h"

namespace qnm {

class Command {
public:
    virtual ~Command() = default;

    // Puts the change (back) into the project. Called only on the state Revert left, or, for
    // the first time, by the door that made the command.
    virtual Change Apply(Project& project) = 0;
    // Takes the change out again; called only on the state Apply left.
    virtual Change Revert(Project& project) = 0;
    // The map cells Apply or Revert is about to write, known before it runs (a command that
    // writes none, or cannot tell, says nothing: its published change is then all there is).
    virtual Change Coming(const Project& project) const {
        (void)project;
        return {};
    }
    // The bytes the command holds: the object itself and every block it owns.
    virtual uint64_t Bytes() const = 0;
    // No more changes will join this command: it may compact what it keeps.
    virtual void Seal() {}
    // The project is as this command left it: drops what it recorded that changed nothing.
    // False when nothing at all is left, so the command can go.
    virtual bool Trim(const Project& project) {
        (void)project;
        return true;
    }
};

}  // namespace qnm

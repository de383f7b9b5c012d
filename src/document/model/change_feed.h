#pragma once
// The project's change feed: every change of the stores (from a door, an undo or redo, a load,
// new or import, a save) and of the editing state is published here once, as a change report,
// and everyone who shows something of the project (the views, the status bar, the title, the
// menus) listens and follows only what concerns it. Nothing redraws by being called from the
// place that made the change.

#include <functional>
#include <vector>

#include "document/model/change.h"

namespace qnm {

class ChangeFeed {
public:
    using Listener = std::function<void(const Change&)>;

    ChangeFeed() = default;
    // A copy of a project has nobody listening to it: the listeners belong to the original.
    ChangeFeed(const ChangeFeed&) {}
    ChangeFeed& operator=(const ChangeFeed&) { return *this; }

    // listener hears every change published from now on, after the listeners before it.
    void Listen(Listener listener) { listeners_.push_back(std::move(listener)); }
    // listener hears every change announced from now on: the map cells a door is about to
    // write, while they still hold their old values (for those who count what the cells hold,
    // so they follow a change in time proportional to it). Nothing may change the stores from
    // inside it.
    void ListenBefore(Listener listener) { before_.push_back(std::move(listener)); }
    // Tells every listener-before of the map cells about to change (their rectangle and layers);
    // the change itself is published once made, as always. An empty report is not announced.
    void Announce(const Change& coming) const {
        if (coming.Empty()) return;
        for (const Listener& l : before_) l(coming);
    }
    // The cells announced last did not change after all (a door that finds out only as it
    // writes, as the region verbs do): every listener-before hears an empty report, so what it
    // took out for them goes back in. Nothing is published.
    void CallOff() const {
        for (const Listener& l : before_) l(Change{});
    }
    // Tells every listener of change; an empty report is not published. A listener may publish
    // in turn (the editor follows a deleted group with a tab change): that report reaches every
    // listener before this one goes on to the next.
    void Publish(const Change& change) const {
        if (change.Empty()) return;
        for (const Listener& l : listeners_) l(change);
    }

private:
    std::vector<Listener> listeners_;
    std::vector<Listener> before_;
};

}  // namespace qnm

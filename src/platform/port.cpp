/*
 * Keeps what the window should show as plain state, in maps keyed by item id, popup position,
 * status part or control id. A setter stores the new value first and then calls Changed with a
 * kind and a key, so the state is already current when the change is announced. Setters index
 * their map, which adds an entry for an unknown key, while the const getters use find and answer
 * with a default instead. Showing a menu item and setting the title, status text or cursor
 * announce nothing when the value is the same; the other setters announce every call.
 */
#include "platform/port.h"

namespace qnm {

void Port::EnableMenuItem(int id, bool enabled) {
    menu_[id].enabled = enabled;
    Changed("menu", id);
}

void Port::CheckMenuItem(int id, bool checked) {
    menu_[id].checked = checked;
    Changed("menu", id);
}

void Port::SetMenuItemText(int id, const std::string& text) {
    menu_[id].text = text;
    Changed("menu", id);
}

void Port::ShowMenuItem(int id, bool shown) {
    MenuState& item = menu_[id];
    if (item.shown == shown) return;
    item.shown = shown;
    Changed("menu", id);
}

// An id that was never set counts as shown, so an item is visible until something hides it.
bool Port::MenuItemShown(int id) const {
    auto it = menu_.find(id);
    return it == menu_.end() || it->second.shown;
}

std::string Port::MenuItemText(int id) const {
    auto it = menu_.find(id);
    return it == menu_.end() ? std::string() : it->second.text;
}

// Popups are keyed by position and live in their own map, so position 3 and menu item id 3 don't
// collide.
void Port::EnableMenuPopup(int position, bool enabled) {
    popups_[position] = enabled;
    Changed("popup", position);
}

bool Port::MenuItemEnabled(int id) const {
    auto it = menu_.find(id);
    return it == menu_.end() ? true : it->second.enabled;
}

// Unlike enabled and shown, which read as true for an unknown id, a check mark has to be set
// before it reads as true.
bool Port::MenuItemChecked(int id) const {
    auto it = menu_.find(id);
    return it != menu_.end() && it->second.checked;
}

bool Port::MenuPopupEnabled(int position) const {
    auto it = popups_.find(position);
    return it == popups_.end() ? true : it->second;
}

void Port::SetWindowTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    Changed("title", 0);
}

void Port::SetStatusText(int part, const std::string& text) {
    // A part used for the first time starts as an empty string, so setting it to "" announces
    // nothing.
    std::string& shown = status_[part];
    if (shown == text) return;
    shown = text;
    Changed("status", part);
}

const std::string& Port::StatusText(int part) const {
    // The result is a reference, so the answer for an unknown part must be an object that outlives
    // the call.
    static const std::string none;
    auto it = status_.find(part);
    return it == status_.end() ? none : it->second;
}

const ControlState& Port::Control(int id) const {
    static const ControlState none{};
    auto it = controls_.find(id);
    return it == controls_.end() ? none : it->second;
}

void Port::SetControlText(int id, const std::string& text) {
    controls_[id].text = text;
    Changed("text", id);
}

void Port::EnableControl(int id, bool enabled) {
    controls_[id].enabled = enabled;
    Changed("enable", id);
}

void Port::SetButtonPushed(int id, bool pushed) {
    controls_[id].pushed = pushed;
    Changed("push", id);
}

void Port::SetControlRect(int id, const Rect& rect) {
    controls_[id].rect = rect;
    Changed("rect", id);
}

void Port::SetTabItems(int id, const std::vector<std::string>& items) {
    ControlState& c = controls_[id];
    c.items = items;
    // A selection still in range survives new items: with 3 items, 2 stays and 3 becomes -1. The
    // size is cast to int because -1 compared with an unsigned size would count as a huge number.
    if (c.selection >= int(items.size())) c.selection = -1;
    Changed("tabs", id);
}

void Port::SetTabSelection(int id, int index) {
    ControlState& c = controls_[id];
    // An index outside the current items clears the selection, so the items must be set before the
    // selection.
    c.selection = (index >= 0 && index < int(c.items.size())) ? index : -1;
    Changed("tabsel", id);
}

void Port::SetScrollInfo(int id, const ScrollInfo& info) {
    controls_[id].scroll = info;
    Changed("scroll", id);
}

void Port::SetUpDownRange(int id, int minimum, int maximum) {
    ControlState& c = controls_[id];
    c.rangeMin = minimum;
    c.rangeMax = maximum;
    // Range and position share the "updown" kind, so a listener can't tell from the kind which of
    // them changed. The position is not touched here.
    Changed("updown", id);
}

void Port::SetUpDownPosition(int id, int position) {
    controls_[id].position = position;
    Changed("updown", id);
}

void Port::SetCursor(Cursor cursor) {
    // The editor sets the cursor on nearly every mouse move; the window hears only of a change.
    if (cursor == cursor_) return;
    cursor_ = cursor;
    Changed("cursor", 0);
}

}  // namespace qnm

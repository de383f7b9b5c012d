#pragma once
// Everything the program says to the person or does to its widgets goes through one Port.
// The Qt window, the console tool and the test fake each implement it. The base class keeps
// the state of the controls (menus, buttons, tabs, scroll bars, labels, rectangles) so that the
// logic can read back what it set, as it would ask a real control; implementations mirror that
// state into their widgets through Changed().

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/person.h"
#include "platform/surface.h"

namespace qnm {

// Open and save dialogs: what the person is asked for.
struct FileRequest {
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
    std::string initialPath;
    std::string defaultExtension;  // without the dot
    bool overwritePrompt = false;  // ask before replacing an existing file
    bool mustExist = false;        // only existing files can be chosen
};

struct PopupItem {
    int id = 0;  // 0 for a separator
    std::string text;
    bool enabled = true;
    bool checked = false;
};
struct PopupMenu {
    std::string name;
    std::vector<PopupItem> items;
};

struct ScrollInfo {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool arrowsEnabled = false;
    friend bool operator==(const ScrollInfo&, const ScrollInfo&) = default;
};

enum class Cursor { Arrow, Pipette };

// The state of one child control as the program last set it.
struct ControlState {
    std::string text;
    bool enabled = true;
    bool pushed = false;
    Rect rect;
    std::vector<std::string> items;  // tab items
    int selection = -1;              // selected tab
    ScrollInfo scroll;
    int rangeMin = 0;                // up-down control
    int rangeMax = 0;
    int position = 0;
};

class Port : public Person {
public:
    // The chosen path, or nothing when the person cancelled.
    virtual std::optional<std::string> OpenFileDialog(const FileRequest& request) = 0;
    virtual std::optional<std::string> SaveFileDialog(const FileRequest& request) = 0;
    // Colour chooser started at initial (a COLORREF); the chosen COLORREF or nothing.
    virtual std::optional<uint32_t> ChooseColour(uint32_t initial) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void ShowHelp(const std::string& file) = 0;
    // Runs a modal dialog to its end; IDOK or IDCANCEL.
    virtual int RunDialog(Dialog& dialog) = 0;
    // Shows a pop-up menu at a point in screen pixels; the chosen command id, or 0.
    virtual int TrackPopupMenu(const PopupMenu& menu, Point screen) = 0;

    // Menu bar.
    void EnableMenuItem(int id, bool enabled);
    void CheckMenuItem(int id, bool checked);
    // The item's text, with the accelerator after a tab, as the menu shows it.
    void SetMenuItemText(int id, const std::string& text);
    // Whether the item is in its menu at all (an entry of a list that can be shorter).
    void ShowMenuItem(int id, bool shown);
    bool MenuItemShown(int id) const;
    void EnableMenuPopup(int position, bool enabled);
    bool MenuItemEnabled(int id) const;
    bool MenuItemChecked(int id) const;
    // The text last set; "" when the program never set one (the menu's own text stands).
    std::string MenuItemText(int id) const;
    bool MenuPopupEnabled(int position) const;
    virtual void DrawMenuBar() { Changed("menubar", 0); }

    // The window's title; the window hears of it only when it changes.
    void SetWindowTitle(const std::string& title);
    const std::string& WindowTitle() const { return title_; }

    // The status bar's texts by part (0, 1, ...), "" for a part never set; the window hears of
    // a part only when its text changes.
    void SetStatusText(int part, const std::string& text);
    const std::string& StatusText(int part) const;

    // Child controls, by control id.
    const ControlState& Control(int id) const;
    void SetControlText(int id, const std::string& text);
    void EnableControl(int id, bool enabled);
    void SetButtonPushed(int id, bool pushed);
    void SetControlRect(int id, const Rect& rect);
    void SetTabItems(int id, const std::vector<std::string>& items);
    void SetTabSelection(int id, int index);
    void SetScrollInfo(int id, const ScrollInfo& info);
    void SetUpDownRange(int id, int minimum, int maximum);
    void SetUpDownPosition(int id, int position);

    // The pointer's shape over the client area; the window hears of it only when it changes.
    void SetCursor(Cursor cursor);
    Cursor CurrentCursor() const { return cursor_; }
    // Asks for a repaint of a view; the painting itself comes back later through the Editor.
    virtual void Invalidate(int id) { Changed("invalidate", id); }
    // Asks for a repaint of the part r of view id only (the view's own pixels); a window that
    // cannot repaint a part repaints the whole view.
    virtual void InvalidateRect(int id, const Rect& r) {
        (void)r;
        Invalidate(id);
    }
    // The content of view id moved by dx, dy pixels (positive right and down): what stays in
    // the view is moved and only the strip it uncovers is repainted. Without such a move the
    // whole view is repainted.
    virtual void ScrollView(int id, int dx, int dy) {
        (void)dx;
        (void)dy;
        Invalidate(id);
    }

    // True when the views (the map, the tile pane) are shown to someone; the console shows
    // none, so nothing is drawn for it.
    virtual bool ShowsViews() const { return true; }

    // The window's client area in pixels and where it sits on the screen.
    virtual Point ClientSize() const { return clientSize_; }
    void SetClientSize(Point size) { clientSize_ = size; }
    virtual Point ClientOrigin() const { return {0, 0}; }
    // Mouse position in screen pixels.
    virtual Point CursorPos() const { return {0, 0}; }
    // Thickness of a scroll bar in pixels.
    virtual int ScrollBarThickness() const { return 17; }

protected:
    // Called after every change of the kept state: what changed ("menu", "popup", "title",
    // "status", "text", "enable", "push", "rect", "tabs", "tabsel", "scroll", "updown",
    // "cursor") and the id (the part for "status").
    virtual void Changed(const char* what, int id) { (void)what; (void)id; }

private:
    struct MenuState {
        bool enabled = true;
        bool checked = false;
        bool shown = true;
        std::string text;
    };
    std::map<int, MenuState> menu_;
    std::map<int, bool> popups_;
    std::map<int, ControlState> controls_;
    std::string title_;
    std::map<int, std::string> status_;
    Cursor cursor_ = Cursor::Arrow;
    Point clientSize_{782, 566};
};

}  // namespace qnm

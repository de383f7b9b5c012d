#pragma once
// The person at the window: besides messages and questions (Person), what the interactive
// editor asks of them: a file to open or save to, a colour, a modal dialog played to its end,
// a choice from a pop-up menu, the manual or a web page shown. The Qt window, the console of
// the command line's edit scripts and the tests' fake each implement it. It keeps no state of
// the window's controls: those show the editing state and the change feed. A window also has
// the system clipboard.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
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

class Port : public Person {
public:
    // The chosen path, or nothing when the person cancelled.
    virtual std::optional<std::string> OpenFileDialog(const FileRequest& request) = 0;
    virtual std::optional<std::string> SaveFileDialog(const FileRequest& request) = 0;
    // Colour chooser started at initial (0x00BBGGRR, as the settings keep colours); the chosen
    // colour in the same form, or nothing.
    virtual std::optional<uint32_t> ChooseColour(uint32_t initial) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void ShowHelp(const std::string& file) = 0;
    // Runs a modal dialog to its end; kDialogOk or kDialogCancel.
    virtual int RunDialog(Dialog& dialog) = 0;
    // Shows a pop-up menu at a point in screen pixels; the chosen command id, or 0.
    virtual int TrackPopupMenu(const PopupMenu& menu, Point screen) = 0;
    // Shows a small window titled caption listing items (an empty list says so); the item
    // clicked, or nothing when it was closed. Without a window nothing is chosen.
    virtual std::optional<int> ChooseFromList(const std::string& caption, const std::vector<std::string>& items) {
        (void)caption;
        (void)items;
        return std::nullopt;
    }

    // True when the views (the map, the tile pane) are shown to someone; the console shows
    // none, so nothing is drawn for it.
    virtual bool ShowsViews() const { return true; }

    // Thickness of a scroll bar in pixels.
    virtual int ScrollBarThickness() const { return 17; }

    // The system clipboard, or null where there is none to share (the editor then keeps a
    // clipboard of its own). The port owns it.
    virtual Clipboard* SystemClipboard() const { return nullptr; }
};

}  // namespace qnm

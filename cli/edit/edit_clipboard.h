#pragma once
// --system-clipboard: an edit script's copies and pastes go through the system clipboard,
// shared with the editor's windows and other programs, in place of the script's own. It needs
// Qt's GUI layer and a display to reach the clipboard through.

#include <memory>
#include <string>

#include "platform/clipboard.h"

namespace qnm {

// The system clipboard for the length of a script, and what it needs running.
class SystemClipboardSession {
public:
    virtual ~SystemClipboardSession() = default;
    virtual Clipboard& clipboard() = 0;
};

// Opens the system clipboard; nothing, with why set, where there is no display (neither
// DISPLAY nor WAYLAND_DISPLAY nor a platform chosen with QT_QPA_PLATFORM) or this build has
// no Qt GUI layer.
std::unique_ptr<SystemClipboardSession> OpenSystemClipboard(std::string& why);

}  // namespace qnm

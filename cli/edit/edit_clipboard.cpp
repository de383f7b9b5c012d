/*
 * Opens the system clipboard through Qt where the build has it, and otherwise offers the same
 * call, which then only gives a reason. The session owns the Qt application and the clipboard, so
 * it must outlive every use of the clipboard.
 */
#include "edit/edit_clipboard.h"

#include <cstdlib>

#ifdef QNM_SYSTEM_CLIPBOARD
#include <QGuiApplication>

#include "qt_clipboard.h"
#endif

namespace qnm {

#ifdef QNM_SYSTEM_CLIPBOARD
namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value;
}

class QtSession : public SystemClipboardSession {
public:
    // Members are built in declaration order, so argc_, name_ and argv_ must stay above app_.
    QtSession() : app_(argc_, argv_) {}
    Clipboard& clipboard() override { return clipboard_; }

private:
    // QGuiApplication keeps references to these for its whole life.
    int argc_ = 1;
    char name_[16] = "quenmark-cli";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication app_;
    QtClipboard clipboard_;
};

}  // namespace

std::unique_ptr<SystemClipboardSession> OpenSystemClipboard(std::string& why) {
    // Without a display Qt would end the program; say so instead.
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        why = "--system-clipboard needs a display: set DISPLAY or WAYLAND_DISPLAY (or QT_QPA_PLATFORM)";
        return nullptr;
    }
    return std::make_unique<QtSession>();
}
#else
std::unique_ptr<SystemClipboardSession> OpenSystemClipboard(std::string& why) {
    why = "--system-clipboard needs a build with Qt's GUI layer";
    return nullptr;
}
#endif

}  // namespace qnm

#pragma once
// The system clipboard through Qt: a copy offers the cells under the editor's own type and
// the picture as image/png, and a paste reads the cells another window, project or running
// copy of the editor offered. Needs a QGuiApplication; on X11 what a copy offers is served
// while the program runs (a clipboard manager may keep it afterwards).

#include <QMetaObject>

#include "platform/clipboard.h"

namespace qnm {

class QtClipboard : public Clipboard {
public:
    QtClipboard();
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    void Put(ClipboardContent content) override;
    // The cells, or nothing when the clipboard holds none or more bytes than any region is.
    std::optional<std::vector<uint8_t>> Cells() const override;
    // Kept up to date as the clipboard changes, so the menus ask nothing of the system.
    bool HoldsCells() const override { return holdsCells_; }

private:
    void Look();

    bool holdsCells_ = false;
    QMetaObject::Connection changed_;
};

}  // namespace qnm

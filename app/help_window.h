#pragma once
// The manual's window: the bundled manual's pages in a text browser, with Back, Forward and
// Home, so no web browser or help viewer is needed. One window for the whole run; asking for
// a page again brings it to the front.

#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace qnm {

class HelpWindow : public QWidget {
public:
    // A window of its own, closed with parent.
    explicit HelpWindow(QWidget* parent);

    // Shows the page at path (a manual file) and brings the window up.
    void ShowPage(const QString& path);
    QTextBrowser* browser() const { return browser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* home_;
};

}  // namespace qnm

#pragma once
// A static text turned into a link: dark blue, underlined while the mouse is over it or while
// it has the keyboard focus, a hand cursor; a click, or Enter or Space while it has the focus,
// opens the text it had when it was made a link. It takes the focus by Tab like any control.

#include <QLabel>
#include <functional>
#include <string>

namespace qnm {

class HyperlinkLabel : public QLabel {
public:
    // The link colour as the settings write colours (0x00BBGGRR): red 0, green 0, blue 192.
    static constexpr unsigned kLinkBgr = 0xC00000;

    // A label that is not a link yet (forms create it so); Convert makes it one.
    explicit HyperlinkLabel(QWidget* parent = nullptr);
    // Makes the label a link to its present text; open gets that text on every activation.
    void Convert(std::function<void(const std::string&)> open);
    // Whether the mouse is over the link or the link has the focus (it is drawn underlined then).
    bool Hot() const { return font().underline(); }
    // The address a click opens ("" before Convert).
    const std::string& Address() const { return url_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateHot();
    void Open();

    std::string url_;
    std::function<void(const std::string&)> open_;
    bool mouseOver_ = false;
};

}  // namespace qnm

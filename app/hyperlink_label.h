#pragma once
// A static text turned into a link: dark blue, underlined while the mouse is over it, a hand
// cursor, and a click opens the text it had when it was made a link.

#include <QLabel>
#include <functional>
#include <string>

namespace qnm {

class HyperlinkLabel : public QLabel {
public:
    // The link colour as a COLORREF: red 0, green 0, blue 192.
    static constexpr unsigned kLinkColorRef = 0xC00000;

    // text is shown and is the address that open gets on a click.
    HyperlinkLabel(const QString& text, std::function<void(const std::string&)> open, QWidget* parent);
    // Whether the mouse is over the link (it is drawn underlined then).
    bool Hot() const { return font().underline(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetHot(bool hot);

    std::string url_;
    std::function<void(const std::string&)> open_;
};

}  // namespace qnm

#pragma once
// A part of the status bar. Its text changes with nearly every mouse move, so it paints plain
// ASCII text from glyphs it looked up once for its font, without laying the text out again on
// every change, and it is opaque, so nothing is painted beneath it. Other text is painted as
// any label paints it.

#include <QLabel>
#include <QRawFont>
#include <array>

namespace qnm {

class StatusLabel : public QLabel {
public:
    explicit StatusLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Glyph and advance of every printable ASCII character in the label's font; false when
    // the font lacks one of them.
    bool LookUpGlyphs();

    QRawFont raw_;
    QFont rawOf_;  // the font the glyphs were looked up for
    bool glyphsReady_ = false;
    std::array<quint32, 95> glyphs_{};
    std::array<qreal, 95> advances_{};
};

}  // namespace qnm

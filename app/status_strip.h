#pragma once
// The status bar's parts in one widget. Their texts change with nearly every mouse move, so
// the strip keeps its own picture: a new text is blended into the picture from glyphs drawn
// once for the font (other text is drawn as a label would), and only that part's rectangle is
// repainted, by copying it from the picture. Each part is as wide as its longest usual text,
// so the parts keep their places while the pointer moves.

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "glyph_atlas.h"

namespace qnm {

class StatusStrip : public QWidget {
    Q_OBJECT

public:
    // One part for each of widest, a text as long as the part usually needs.
    StatusStrip(const QStringList& widest, QWidget* parent);

    // Shows text in part (0, 1, ...); a part whose text is unchanged is not repainted.
    void SetText(int part, const std::string& text);
    // Shows part's text in red when warn is set (a budget past its limit); unchanged, nothing
    // is repainted.
    void SetWarning(int part, bool warn);
    bool Warning(int part) const { return parts_.at(size_t(part)).warn; }
    // The text part shows, "" for a part never set.
    const std::string& Text(int part) const { return parts_.at(size_t(part)).text; }
    // Where part lies in the strip, in the strip's pixels.
    QRect PartRect(int part) const { return parts_.at(size_t(part)).rect; }

signals:
    // A left click on part.
    void partClicked(int part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Sizes the parts for the font, draws the glyphs in its colours and the whole picture.
    void Restyle();
    // Draws the whole picture again at the strip's size.
    void Repicture();
    // Draws part's background and text into the picture.
    void Compose(size_t part);
    // What assistive tools read: the parts' texts in order.
    void Describe();

    struct Part {
        QString widest;
        QRect rect;
        std::string text;
        bool warn = false;
    };
    std::vector<Part> parts_;
    QImage picture_;  // the strip as shown, Format_RGB32
    // What changed in the picture since the strip was last painted, as one rectangle.
    QRect unpainted_;
    int lineHeight_ = 0, ascent_ = 0;  // the font's, taken when the parts are sized
    GlyphAtlas glyphs_;
    GlyphAtlas warningGlyphs_;  // the same glyphs in the warning colour
};

}  // namespace qnm

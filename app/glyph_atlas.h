#pragma once
// The printable ASCII glyphs of one font in one colour, drawn once into a picture. Text that
// changes with nearly every mouse move (the status bar's) is blended from them straight into
// an image: drawing text through a painter costs thousands of instructions a glyph, blending a
// glyph from here costs a few per pixel.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <array>
#include <string_view>
#include <vector>

namespace qnm {

class GlyphAtlas {
public:
    // Draws the glyphs of font in colour, and once more laid over background, the colour the
    // text is usually stamped on. False when the font lacks one of them; the atlas is then empty
    // and covers no text.
    bool Build(const QFont& font, const QColor& colour, const QColor& background);
    // True when the atlas is built and holds every character of text.
    bool Covers(std::string_view text) const;
    // Blends text over target (Format_RGB32), the pen starting at x pixels on the baseline
    // row, changing no pixel outside clip. Only for text the atlas covers.
    void Stamp(QImage& target, const QRect& clip, int x, int baseline, std::string_view text) const;
    // How far Stamp moves the pen over text, in pixels: the room the text takes. Only for
    // text the atlas covers.
    qreal Width(std::string_view text) const;

private:
    static constexpr char kFirst = ' ', kLast = '~';
    // Each glyph is drawn at quarter-pixel steps from a whole pixel, as the painter places
    // glyphs between pixels, so a text's letters keep the spacing the painter gives them.
    static constexpr int kPhases = 4;
    struct Glyph {
        // Each phase's ink in glyphs_, and where its top-left pixel lies from the pen on the
        // baseline; an empty ink for a glyph with none (the space).
        std::array<QRect, kPhases> ink;
        std::array<QPoint, kPhases> offset;
        // Where each phase's ink begins in packed_.
        std::array<size_t, kPhases> start{};
        qreal advance = 0;
    };
    static constexpr int kCount = kLast - kFirst + 1;
    // How much closer the font sets b after a than their widths say (its kerning), in pixels;
    // looked up the first time the pair is met.
    qreal Kerning(char a, char b) const;
    // The smallest rectangle of cell of glyphs_ holding every pixel a glyph touched.
    QRect InkOf(const QRect& cell) const;

    QImage glyphs_;  // premultiplied ARGB, transparent around the glyphs
    // Each phase's ink alone, its rows one after the other, every pixel as a pair: its
    // premultiplied value, then that value blended over background_. Where the target still
    // shows the background, the pixel is copied from the pair instead of blended, to the same
    // value.
    std::vector<quint32> packed_;
    quint32 background_ = 0;
    std::array<Glyph, kCount> cells_{};
    QFont font_;
    mutable std::vector<float> kerning_;  // by pair, NaN until looked up
    bool ready_ = false;
};

}  // namespace qnm

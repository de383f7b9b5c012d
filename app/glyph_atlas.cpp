#include "glyph_atlas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qnm {
namespace {

// Each of the four bytes of x times a / 255, rounded (premultiplied blending).
inline quint32 ByteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xFF00FFu) * a;
    t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    x = ((x >> 8) & 0xFF00FFu) * a;
    x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return x | t;
}

}  // namespace

bool GlyphAtlas::Build(const QFont& font, const QColor& colour, const QColor& background) {
    ready_ = false;
    glyphs_ = QImage();
    packed_.clear();
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    // One row of cells, one for each glyph and phase: the glyph's ink box with two pixels to
    // spare for its smoothing and the quarter steps.
    std::array<QRect, kCount> boxes;
    int width = 0, height = 0;
    for (char c = kFirst; c <= kLast; ++c) {
        const QChar ch = QLatin1Char(c);
        if (c != ' ' && !metrics.inFont(ch)) return false;
        QRect& box = boxes[size_t(c - kFirst)];
        box = metrics.boundingRect(ch).adjusted(-2, -2, 3, 2);
        cells_[size_t(c - kFirst)].advance = exact.horizontalAdvance(ch);
        width += kPhases * box.width();
        height = std::max(height, box.height());
    }
    glyphs_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    glyphs_.fill(Qt::transparent);
    QPainter painter(&glyphs_);
    painter.setFont(font);
    painter.setPen(colour);
    int left = 0;
    for (char c = kFirst; c <= kLast; ++c) {
        const QRect& box = boxes[size_t(c - kFirst)];
        Glyph& g = cells_[size_t(c - kFirst)];
        for (int phase = 0; phase < kPhases; ++phase, left += box.width()) {
            const QRect cell(left, 0, box.width(), box.height());
            painter.drawText(QPointF(left - box.left() + qreal(phase) / kPhases, -box.top()), QString(QLatin1Char(c)));
            // Only the pixels the glyph touched are blended later.
            g.ink[size_t(phase)] = InkOf(cell);
            g.offset[size_t(phase)] = g.ink[size_t(phase)].topLeft() - cell.topLeft() + box.topLeft();
        }
    }
    painter.end();
    // Each glyph's ink on its own, row after row, each pixel beside its blend over the
    // background: a text then reads a few short runs of memory, not one line of the wide
    // picture for every row of every glyph.
    background_ = background.rgb();
    for (Glyph& g : cells_) {
        for (int phase = 0; phase < kPhases; ++phase) {
            const QRect& ink = g.ink[size_t(phase)];
            g.start[size_t(phase)] = packed_.size();
            for (int y = ink.top(); y <= ink.bottom(); ++y) {
                const auto* row = reinterpret_cast<const quint32*>(glyphs_.constScanLine(y));
                for (int x = ink.left(); x <= ink.right(); ++x) {
                    packed_.push_back(row[x]);
                    packed_.push_back(row[x] + ByteMul(background_, 255u - (row[x] >> 24)));
                }
            }
        }
    }
    font_ = font;
    kerning_.assign(size_t(kCount) * kCount, std::numeric_limits<float>::quiet_NaN());
    ready_ = true;
    return true;
}

QRect GlyphAtlas::InkOf(const QRect& cell) const {
    int left = cell.right() + 1, right = cell.left() - 1, top = cell.bottom() + 1, bottom = cell.top() - 1;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(glyphs_.constScanLine(y));
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (!row[x]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

qreal GlyphAtlas::Kerning(char a, char b) const {
    float& k = kerning_[size_t(a - kFirst) * kCount + size_t(b - kFirst)];
    if (std::isnan(k)) {
        const QFontMetricsF exact(font_);
        const QString pair = QString(QLatin1Char(a)) + QLatin1Char(b);
        k = float(exact.horizontalAdvance(pair) - cells_[size_t(a - kFirst)].advance -
                  cells_[size_t(b - kFirst)].advance);
    }
    return k;
}

bool GlyphAtlas::Covers(std::string_view text) const {
    return ready_ && std::all_of(text.begin(), text.end(), [](char c) { return c >= kFirst && c <= kLast; });
}

qreal GlyphAtlas::Width(std::string_view text) const {
    qreal pen = 0;
    char previous = 0;
    for (char c : text) {
        if (previous) pen += Kerning(previous, c);
        previous = c;
        pen += cells_[size_t(c - kFirst)].advance;
    }
    return pen;
}

void GlyphAtlas::Stamp(QImage& target, const QRect& clip, int x, int baseline, std::string_view text) const {
    const QRect bounds = clip & target.rect();
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    // The pen advances by the font's exact widths and kerning; each glyph lands on the whole
    // pixel below the pen, drawn at the quarter step nearest below its fraction.
    qreal pen = x;
    char previous = 0;
    for (char c : text) {
        if (previous) pen += Kerning(previous, c);
        previous = c;
        const Glyph& g = cells_[size_t(c - kFirst)];
        const qreal whole = std::floor(pen);
        const size_t phase = size_t(std::min(kPhases - 1, int((pen - whole) * kPhases)));
        pen += g.advance;
        const QRect& ink = g.ink[phase];
        const QPoint at(int(whole) + g.offset[phase].x(), baseline + g.offset[phase].y());
        const QRect area = QRect(at, ink.size()) & bounds;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const quint32* from = packed_.data() + g.start[phase] +
                                  2 * (size_t(y - at.y()) * size_t(ink.width()) + size_t(area.left() - at.x()));
            auto* to = reinterpret_cast<quint32*>(bits + y * stride) + area.left();
            for (int i = 0; i < area.width(); ++i) {
                const quint32 s = from[2 * i];
                if (!s) continue;
                // Over the background (nearly always) the blend is known; where a neighbour's
                // ink already lies, it is done here.
                to[i] = to[i] == background_ ? from[2 * i + 1] : s + ByteMul(to[i], 255u - (s >> 24));
            }
        }
    }
}

}  // namespace qnm

/*
 * Paints a one-line label from cached glyph indexes and advances. Each paint checks the text, has
 * LookUpGlyphs refresh the cache if the font changed, then sets the glyphs side by side by summing
 * advances. Text outside codes 32 to 126, or a font that fails the lookup, goes to QLabel's
 * painting.
 */
#include "status_label.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <vector>

namespace qnm {

namespace {
constexpr char16_t kFirst = 32, kLast = 126;
}  // namespace

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setTextFormat(Qt::PlainText);
}

bool StatusLabel::LookUpGlyphs() {
    if (glyphsReady_ && rawOf_ == font()) return true;
    // Cleared first, so a lookup that fails part way is tried again at the next paint.
    glyphsReady_ = false;
    rawOf_ = font();
    raw_ = QRawFont::fromFont(font());
    if (!raw_.isValid()) return false;
    QString all;
    for (char16_t c = kFirst; c <= kLast; ++c) all.append(QChar(c));
    const QList<quint32> indexes = raw_.glyphIndexesForString(all);
    if (indexes.size() != int(glyphs_.size())) return false;
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        // Index 0 means the font has no glyph for the character; only a space may have it.
        if (indexes[qsizetype(i)] == 0 && all[qsizetype(i)] != QChar(' ')) return false;
        glyphs_[i] = indexes[qsizetype(i)];
        advances_[i] = advances[qsizetype(i)].x();
    }
    glyphsReady_ = true;
    return true;
}

void StatusLabel::paintEvent(QPaintEvent* event) {
    const QString t = text();
    bool plain = true;
    for (QChar c : t) plain = plain && c.unicode() >= kFirst && c.unicode() <= kLast;
    if (!plain || !LookUpGlyphs()) {
        // The temporary painter ends with this statement, before QLabel opens its own on the same
        // widget.
        QPainter(this).fillRect(event->rect(), palette().window());
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (t.isEmpty()) return;
    // As a label places one line: at the left of its contents, centred from top to bottom.
    const QRect box = contentsRect();
    // With top 0, height 20, ascent 12 and descent 4, the baseline is (20 - 16) / 2 + 12 = 14.
    const qreal baseline = box.top() + (box.height() - (raw_.ascent() + raw_.descent())) / 2 + raw_.ascent();
    std::vector<quint32> indexes;
    QList<QPointF> positions;
    qreal x = box.left();
    for (QChar c : t) {
        // 'A' (65) takes slot 33; the plain check keeps slots within 0 to 94.
        const size_t i = size_t(c.unicode() - kFirst);
        indexes.push_back(glyphs_[i]);
        positions.append(QPointF(x, 0));
        x += advances_[i];
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(QList<quint32>(indexes.begin(), indexes.end()));
    run.setPositions(positions);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawGlyphRun(QPointF(0, baseline), run);
}

}  // namespace qnm

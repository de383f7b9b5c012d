#include "status_strip.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

namespace qnm {
namespace {
// The space the status bar leaves between its widgets, kept between the parts.
constexpr int kPartGap = 6;
// Room after a part's longest text.
constexpr int kPartSlack = 8;
// The space between two rows of parts.
constexpr int kRowGap = 2;
// The colour of a part that warns.
const QColor kWarningColour(200, 0, 0);
}  // namespace

StatusStrip::StatusStrip(const QStringList& widest, QWidget* parent) : QWidget(parent) {
    // Opaque: every pixel comes from the picture, so Qt paints nothing beneath the strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    for (const QString& w : widest) parts_.push_back({w, QRect(), std::string()});
    Restyle();
}

void StatusStrip::Restyle() {
    glyphs_.Build(font(), palette().color(foregroundRole()), palette().color(backgroundRole()));
    warningGlyphs_.Build(font(), kWarningColour, palette().color(backgroundRole()));
    const QFontMetrics metrics = fontMetrics();
    lineHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    for (Part& p : parts_) p.usual = TextWidth(p.widest.toStdString()) + kPartSlack;
    Layout();
    Repicture();
}

int StatusStrip::TextWidth(const std::string& text) const {
    // The glyphs' widths are the font's exact ones, as the picture sets them; other text is
    // measured as the painter draws it.
    if (glyphs_.Covers(text)) return int(std::ceil(glyphs_.Width(text)));
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(QString::fromStdString(text))));
}

int StatusStrip::Need(size_t part) const {
    const Part& p = parts_[part];
    return p.text.empty() ? 0 : TextWidth(p.text) + kPartSlack;
}

int StatusStrip::Width(size_t part) const {
    const Part& p = parts_[part];
    if (p.collapsible && p.text.empty()) return 0;
    // A text longer than the usual one widens its part rather than being cut.
    return std::max(p.usual, Need(part));
}

bool StatusStrip::Layout() {
    bool moved = false;
    int x = 0, y = 0, right = 0;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        const int width = Width(i);
        // Where the room ends, the parts go on in a row below, so each shows its whole text.
        if (width > 0 && x > 0 && room_ > 0 && x + width > room_) {
            x = 0;
            y += lineHeight_ + kRowGap;
        }
        const QRect rect(x, y, width, lineHeight_);
        moved = moved || rect != p.rect;
        p.rect = rect;
        if (width > 0) {
            right = std::max(right, rect.right() + 1);
            x += width + kPartGap;
        }
    }
    // A fixed size: a new text then repaints the strip alone, never the bar's layout.
    const QSize strip(right, y + lineHeight_);
    if (size() != strip || minimumSize() != strip || maximumSize() != strip) {
        laying_ = true;
        setFixedSize(strip);
        laying_ = false;
    }
    const bool changed = moved || picture_.size() != size();
    if (changed) emit laidOut();
    return changed;
}

QRect StatusStrip::LeftOver() const {
    if (room_ <= 0) return {};
    int top = 0, left = 0;
    for (const Part& p : parts_) {
        if (p.rect.width() == 0) continue;
        if (p.rect.top() > top) left = 0;
        top = p.rect.top();
        left = p.rect.right() + 1 + kPartGap;
    }
    return {left, top, std::max(0, room_ - left), lineHeight_};
}

void StatusStrip::CollapseWhenEmpty(int part) {
    parts_.at(size_t(part)).collapsible = true;
    if (Layout()) Repicture();
}

void StatusStrip::SetRoom(int width) {
    if (room_ == width) return;
    room_ = width;
    if (Layout()) Repicture();
}

void StatusStrip::Repicture() {
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(palette().color(backgroundRole()));
    for (size_t i = 0; i < parts_.size(); ++i) Compose(i);
    unshown_ = QRect();
    rest_.stop();
    update();
}

void StatusStrip::Compose(size_t part) {
    Part& p = parts_[part];
    p.changed = false;
    const QRect box = p.rect & picture_.rect();
    if (box.isEmpty()) return;
    const quint32 background = palette().color(backgroundRole()).rgb();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(picture_.scanLine(y));
        std::fill(row + box.left(), row + box.right() + 1, background);
    }
    if (p.text.empty()) return;
    // As a label places one line: at the left, centred from top to bottom.
    const int baseline = box.top() + (box.height() - lineHeight_) / 2 + ascent_;
    const GlyphAtlas& glyphs = p.warn ? warningGlyphs_ : glyphs_;
    if (glyphs.Covers(p.text)) {
        glyphs.Stamp(picture_, box, box.left(), baseline, p.text);
        return;
    }
    QPainter painter(&picture_);
    painter.setClipRect(box);
    painter.setFont(font());
    painter.setPen(p.warn ? kWarningColour : palette().color(foregroundRole()));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(p.text));
}

void StatusStrip::SetText(int part, const std::string& text) {
    Part& p = parts_.at(size_t(part));
    if (p.text == text) return;
    p.text = text;
    if (Width(size_t(part)) != p.rect.width()) {
        // The text outgrew its part, or no longer needs the room an unusually long one took,
        // or the part appears or goes: the parts are laid out again and drawn whole at once
        // (a menu choice or an unusual text, never the pace of a drag).
        if (Layout()) Repicture();
        else Changed(size_t(part));
        if (QAccessible::isActive()) Describe();
        return;
    }
    Changed(size_t(part));
    if (QAccessible::isActive()) Describe();
}

void StatusStrip::SetWarning(int part, bool warn) {
    Part& p = parts_.at(size_t(part));
    if (p.warn == warn) return;
    p.warn = warn;
    Changed(size_t(part));
}

void StatusStrip::SetPaced(bool paced) {
    if (paced_ == paced) return;
    paced_ = paced;
    if (!paced_) ShowChanged();
}

void StatusStrip::Changed(size_t part) {
    parts_[part].changed = true;
    unshown_ |= parts_[part].rect;
    if (paced_ && shown_.isValid() && shown_.elapsed() < paceMs_) {
        // Counted again from this change: while the pointer keeps moving, the next step late
        // enough shows the texts; once it rests, the timer does.
        rest_.start(paceMs_, this);
        return;
    }
    ShowChanged();
}

void StatusStrip::ComposeChanged() {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].changed) Compose(i);
}

void StatusStrip::ShowChanged() {
    rest_.stop();
    if (unshown_.isEmpty()) return;
    // Only the last text of a part is drawn, however many came since it was shown.
    ComposeChanged();
    // The parts one pointer move changes are repainted as one rectangle (the gaps between
    // them are the same background in the picture), so they reach the screen as one image.
    unpainted_ |= unshown_;
    unshown_ = QRect();
    update(unpainted_);
    shown_.start();
}

void StatusStrip::timerEvent(QTimerEvent* event) {
    if (event->timerId() == rest_.timerId()) ShowChanged();
    else QWidget::timerEvent(event);
}

void StatusStrip::Describe() {
    QStringList texts;
    for (const Part& p : parts_)
        if (!p.text.empty()) texts << QString::fromStdString(p.text);
    setAccessibleName(texts.join(QStringLiteral(", ")));
}

void StatusStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        for (size_t i = 0; i < parts_.size(); ++i)
            if (parts_[i].rect.contains(event->position().toPoint())) emit partClicked(int(i));
    QWidget::mousePressEvent(event);
}

void StatusStrip::paintEvent(QPaintEvent* event) {
    // A grab, or Qt's own repaint, shows the newest texts, even those the pace holds back.
    ComposeChanged();
    unpainted_ = QRect();
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), picture_, r);
}

void StatusStrip::resizeEvent(QResizeEvent*) {
    // Layout draws the strip itself once every part is placed.
    if (!laying_ && picture_.size() != size()) Repicture();
}

void StatusStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::StyleChange)
        Restyle();
    QWidget::changeEvent(event);
}

}  // namespace qnm

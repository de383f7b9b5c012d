#include "status_strip.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

namespace qnm {
namespace {
// The space the status bar leaves between its widgets, kept between the parts.
constexpr int kPartGap = 6;
// Room after a part's longest text.
constexpr int kPartSlack = 8;
// The colour of a part that warns.
const QColor kWarningColour(200, 0, 0);
}  // namespace

StatusStrip::StatusStrip(const QStringList& widest, QWidget* parent) : QWidget(parent) {
    // Opaque: every pixel comes from the picture, so Qt paints nothing beneath the strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    for (const QString& w : widest) parts_.push_back({w, QRect(), std::string(), false});
    Restyle();
}

void StatusStrip::Restyle() {
    glyphs_.Build(font(), palette().color(foregroundRole()), palette().color(backgroundRole()));
    warningGlyphs_.Build(font(), kWarningColour, palette().color(backgroundRole()));
    const QFontMetrics metrics = fontMetrics();
    lineHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    int x = 0;
    for (Part& p : parts_) {
        p.rect = QRect(x, 0, metrics.horizontalAdvance(p.widest) + kPartSlack, metrics.height());
        x = p.rect.right() + 1 + kPartGap;
    }
    // A fixed size: a new text then repaints the strip alone, never the bar's layout.
    setFixedSize(std::max(0, x - kPartGap), metrics.height());
    Repicture();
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
    if (picture_.size() != size()) Repicture();
}

void StatusStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::StyleChange)
        Restyle();
    QWidget::changeEvent(event);
}

}  // namespace qnm

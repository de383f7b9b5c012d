#pragma once
// The status bar's parts in one widget. Their texts change with nearly every mouse move, so
// the strip keeps its own picture: a new text is blended into the picture from glyphs drawn
// once for the font (other text is drawn as a label would), and only that part's rectangle is
// repainted, by copying it from the picture. Each part is as wide as its longest usual text,
// so the parts keep their places while the pointer moves; where the room the bar leaves ends,
// the parts go on in another row, so that each shows its whole text. The parts are laid out
// again only when the room changes, a text outgrows its part or a part that takes no room while
// empty fills or empties: a pointer move repaints the parts whose texts changed and nothing
// else. While a drag paints, new texts are shown at a steady pace instead of at every step
// (see SetPaced).

#include <QBasicTimer>
#include <QElapsedTimer>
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
    // Makes part take no room while it shows no text (a part most sessions never fill); the
    // parts after it move when it fills or empties, which happens on a menu choice, never on
    // a pointer move.
    void CollapseWhenEmpty(int part);
    // The width the parts may take from now on, 0 for no limit: the parts that do not fit a
    // row go on in the next.
    void SetRoom(int width);
    bool Warning(int part) const { return parts_.at(size_t(part)).warn; }
    // While paced (a drag paints a cell at nearly every step), a new text reaches the screen
    // at most once a pace (kPacedRepaintMs), together with the next step's cell, and the last
    // texts as soon as the pointer rests that long or pacing ends. Repainting pixels the step
    // before sent costs the window a round trip to the display server (it waits until the
    // server has read them), a large part of a drag step. Text and a grab of the strip always
    // give the newest texts. Not paced, a new text is shown at once.
    void SetPaced(bool paced);
    static constexpr int kPacedRepaintMs = 50;
    // The pace's interval in milliseconds, kPacedRepaintMs unless set.
    void SetPace(int ms) { paceMs_ = ms; }
    // The text part shows, "" for a part never set.
    const std::string& Text(int part) const { return parts_.at(size_t(part)).text; }
    // Where part lies in the strip, in the strip's pixels.
    QRect PartRect(int part) const { return parts_.at(size_t(part)).rect; }
    // The room the parts leave at the end of their last row, in the strip's pixels (it may
    // reach past the strip's right edge, up to the room it was given): where the bar's message
    // goes. Empty with no limit to the room.
    QRect LeftOver() const;

signals:
    // A left click on part.
    void partClicked(int part);
    // The parts were laid out again: LeftOver may have changed.
    void laidOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Sizes the parts for the font, draws the glyphs in its colours and the whole picture.
    void Restyle();
    // Places the parts in rows of the room and sizes the strip to them; false when every part
    // stays where it was.
    bool Layout();
    // The whole pixels text takes as the picture draws it.
    int TextWidth(const std::string& text) const;
    // The width part's text takes with its slack; 0 for no text.
    int Need(size_t part) const;
    // How wide part is laid out for its text: its usual width, more for a longer text, 0 while
    // it takes no room.
    int Width(size_t part) const;
    // Draws the whole picture again at the strip's size.
    void Repicture();
    // Draws part's background and text into the picture.
    void Compose(size_t part);
    // Draws the parts whose text or colour changed since they were last drawn.
    void ComposeChanged();
    // A part's text or colour changed: it is drawn and repainted now, or at the pace's next
    // showing.
    void Changed(size_t part);
    // Repaints the parts that changed since they were last shown.
    void ShowChanged();
    // What assistive tools read: the parts' texts in order.
    void Describe();

    struct Part {
        QString widest;
        QRect rect;
        std::string text;
        bool warn = false;
        bool changed = false;      // since the picture last drew it
        bool collapsible = false;  // no room while the text is empty
        int usual = 0;             // the width of widest with the slack, for the font
    };
    std::vector<Part> parts_;
    QImage picture_;  // the strip's picture, Format_RGB32
    // What changed in the picture since the strip was last painted, as one rectangle.
    QRect unpainted_;
    // The parts that changed and wait for the pace's next showing, as one rectangle.
    QRect unshown_;
    bool paced_ = false;
    int paceMs_ = kPacedRepaintMs;
    QElapsedTimer shown_;  // since the last showing of a change
    QBasicTimer rest_;     // shows the last texts once the pointer rests
    int lineHeight_ = 0, ascent_ = 0;  // the font's, taken when the parts are sized
    int room_ = 0;                     // the width the parts may take, 0 for no limit
    bool laying_ = false;              // the strip is being resized by Layout, which draws it
    GlyphAtlas glyphs_;
    GlyphAtlas warningGlyphs_;  // the same glyphs in the warning colour
};

}  // namespace qnm

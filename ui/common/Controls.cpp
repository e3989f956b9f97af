/*
 * Builds the controls the windows share, plus helpers that make a publisher link and twip-placed
 * buttons. ParagraphText and PaintedLabel call InstallAccessibleControls in their constructors, so
 * the screen-reader factory exists before either is queried. ClickableLabel inherits it through
 * PaintedLabel. ClickableLabel draws its picture and text through PaintedLabel first, then its
 * focus ring on top. MakeRoomForRing grows its geometry so that ring has space.
 */
#include "ui/common/Controls.h"

#include "platform/Links.h"
#include "ui/common/AccessibleControls.h"
#include "ui/common/FocusRing.h"
#include "ui/common/QtText.h"
#include "ui/common/Theme.h"
#include "ui/common/Twips.h"
#include "ui/common/modCommon_Internet.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace numbrio {

ParagraphText::ParagraphText(QWidget* parent) : QPlainTextEdit(parent) {
    InstallAccessibleControls();
    setReadOnly(true);
}

PictureLabel::PictureLabel(Painter painter, QWidget* parent)
    : QLabel(parent), painter_(std::move(painter)) {}

void PictureLabel::EnsurePicture() {
    if (painter_) {
        // Once only: the painter goes with its first use.
        const Painter paint = std::exchange(painter_, nullptr);
        // The pixmap is made at the label's size at this moment, so a later resize keeps the first
        // picture.
        setPixmap(paint(size()));
    }
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    // The pixmap is set before QLabel paints, so the very first paint already shows it.
    EnsurePicture();
    QLabel::paintEvent(event);
}

PaintedLabel::PaintedLabel(Painter painter, QWidget* parent)
    : QLabel(parent), painter_(std::move(painter)) {
    InstallAccessibleControls();
}

void PaintedLabel::SetPainter(Painter painter) {
    painter_ = std::move(painter);
    update();
}

void PaintedLabel::paintEvent(QPaintEvent* event) {
    if (painter_) {
        QPainter painter(this);
        // Clipping to the damaged region lets a painter that draws the whole picture touch only
        // the part being repainted; QLabel then draws the text over it.
        painter.setClipRegion(event->region());
        painter_(painter);
    }
    QLabel::paintEvent(event);
}

ClickableLabel::ClickableLabel(QWidget* parent) : ClickableLabel(QString(), parent) {}

// An empty painter draws only text and ring until SetPainter adds a picture.
ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : PaintedLabel({}, parent) {
    setText(text);
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the release lands inside the label, so pressing and dragging off
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier and still activates; Shift+Space or Ctrl+Enter are
    // left to QLabel.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Space || (enter && enterActivates_)) {
            event->accept();
            emit clicked();
            return;
        }
    }
    // Unused keys go to QLabel, which may pass them on to the parent, where a window that turned
    // enterActivates_ off handles Enter.
    QLabel::keyPressEvent(event);
}

void ClickableLabel::MakeRoomForRing() {
    MakeRoomForRingAround(geometry().marginsRemoved(contentsMargins()));
}

// Text rect 10..109 by 20..34 and area 0..109 by 20..34 give outer -w..109+w by 20-w..34+w, where
// w is the ring width. The left margin becomes 10+w, so the text stays at x=10. Calling again with
// the same area changes nothing, since geometry minus margins is the same text rect.
void ClickableLabel::MakeRoomForRingAround(const QRect& area) {
    const QMargins ring(kFocusRingWidth, kFocusRingWidth, kFocusRingWidth, kFocusRingWidth);
    const QRect text = geometry().marginsRemoved(contentsMargins());
    const QRect outer = text.united(area).marginsAdded(ring);
    setContentsMargins(text.left() - outer.left(), text.top() - outer.top(),
                       outer.right() - text.right(), outer.bottom() - text.bottom());
    setGeometry(outer);
}

QRect ClickableLabel::FocusRingRect() const {
    // An unwrapped or picture-only label rings its whole rectangle, which MakeRoomForRing made
    // room for.
    if (!wordWrap() || text().isEmpty()) {
        return rect();
    }
    // A wrapped text can be much shorter than its label: the ring goes round the lines.
    const QRect lines =
        fontMetrics().boundingRect(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
    // One pixel past the ring's width keeps it off the glyphs. Intersecting with rect keeps it
    // inside the widget.
    const int ring = kFocusRingWidth + 1;
    return lines.adjusted(-ring, -ring, ring, ring).intersected(rect());
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    PaintedLabel::paintEvent(event);
    // Drawn after the picture and text so it stays on top.
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusRing(painter, FocusRingRect(), palette());
    }
}

ClickableLabel* MakePublisherLabel(QWidget* parent) {
    // Format and font come before the text, so that the text is laid out once, in its
    // own font: a label that takes the focus lays its text out again at every change.
    auto* label = new ClickableLabel(parent);
    label->setTextFormat(Qt::PlainText);
    StyleAsLink(label, 8.25);
    label->setText(ToQString(kPublisherDisplayAddress));
    // The size is measured after the final text, and MakeRoomForRing must follow it because it
    // grows the current geometry.
    ResizeToTextMeasuredOnce(label);
    label->MakeRoomForRing();
    label->setAccessibleDescription(
        QCoreApplication::translate("numbrio::Controls", "Opens the publisher's web page"));
    QObject::connect(label, &ClickableLabel::clicked,
                     [] { OpenDocument(LinkAddress(Link::Publisher), kNormalWindow); });
    return label;
}

QString InternetTip() {
    return QCoreApplication::translate("numbrio::Controls", "Internet connection required...");
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsRect(left, top, width, height));
    return button;
}

} // namespace numbrio

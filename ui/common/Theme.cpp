/*
 * Builds the fonts and fixed colours of the window designs and applies them to widgets. It keeps
 * two caches for the whole run: FontFittingWidth remembers the font fitted to each font, room and
 * list of texts, and SizeHintMeasuredOncePixels remembers each label's size hint. ShrinkFontToFit
 * and ResizeToTextMeasuredOnce are the label-level ways into those caches. BusyPointer pushes and
 * pops Qt's override cursor, and BusyWhileWaiting makes one only when its notice is first called.
 */
#include "ui/common/Theme.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace numbrio {

namespace {

constexpr double kDefaultPointSize = 8.25;

} // namespace

QFont SansFont(double pointSize, FontStyle style) {
    // Only the family comes from the system font; size, weight and underline are set afresh, so
    // the desktop's own size never carries over.
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldUnderline);
    font.setUnderline(style == FontStyle::Underline || style == FontStyle::BoldUnderline);
    return font;
}

QFont DefaultFont() {
    return SansFont(kDefaultPointSize);
}

// Contrast 7.4:1 on a light dialog; on the dark background picture the links
// stand on a light plate of their own.
QColor LinkColour() {
    return QColor(0x0A, 0x4B, 0xB5);
}

// The classic button-shadow grey, fixed so the leaders look the same under any style.
QColor LeaderColour() {
    return QColor(0x80, 0x80, 0x80);
}

QColor PromotionTextColour() {
    return QColor(Qt::white);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void KeepColoursWhenInactive(QWidget* window) {
    QPalette palette = window->palette();
    // Every role's active brush is copied into the inactive group, role by role up to NColorRoles.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        palette.setBrush(QPalette::Inactive, colourRole,
                         palette.brush(QPalette::Active, colourRole));
    }
    window->setPalette(palette);
}

void StyleAsLink(QLabel* label, double pointSize, bool bold) {
    label->setFont(SansFont(pointSize, bold ? FontStyle::BoldUnderline : FontStyle::Underline));
    SetTextColour(label, LinkColour());
    label->setCursor(Qt::PointingHandCursor);
}

void MakeTransparent(QWidget* widget) {
    widget->setAutoFillBackground(false);
    widget->setAttribute(Qt::WA_NoSystemBackground);
}

BusyPointer::BusyPointer() {
    // Qt keeps override cursors on a stack: each BusyPointer pushes one and its destructor pops
    // one, so nested ones unwind in turn.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    QGuiApplication::restoreOverrideCursor();
}

std::function<void()> BusyWhileWaiting::Notice() {
    // The function captures this, so it must not be called after the object is gone; calls after
    // the first keep the one pointer already made.
    return [this] {
        if (!busy_) {
            busy_.emplace();
        }
    };
}

namespace {

constexpr int kNarrowestStretch = 75;
constexpr int kStretchStep = 5;
constexpr double kSmallestPointSize = 6.5;
constexpr double kPointSizeStep = 0.25;

bool AllFit(const QFont& font, const QStringList& texts, int room) {
    const QFontMetrics metrics(font);
    for (const QString& text : texts) {
        if (metrics.horizontalAdvance(text) > room) {
            return false;
        }
    }
    return true;
}

} // namespace

QFont FontFittingWidth(QFont font, const QStringList& texts, int room) {
    // A window asks again for the same texts in the same room at every opening: each
    // answer, which measures every text in several fonts, is worked out once.
    static QHash<QString, QFont> fitted;
    // The key joins font, room and texts with separator characters, so the same texts in another
    // order, room or font get an answer of their own.
    const QString key = font.key() + QLatin1Char('\x1f') + QString::number(room) +
                        QLatin1Char('\x1f') + texts.join(QLatin1Char('\x1e'));
    if (const auto found = fitted.constFind(key); found != fitted.constEnd()) {
        return *found;
    }
    // Stretch falls from 100 in steps of 5 while the texts do not fit, stopping at 75 after at
    // most five steps.
    for (int stretch = QFont::Unstretched;
         !AllFit(font, texts, room) && stretch > kNarrowestStretch;) {
        stretch -= kStretchStep;
        font.setStretch(stretch);
    }
    // Then the size falls by 0.25 pt, never below 6.5: from 8.25 that is at most seven steps.
    while (!AllFit(font, texts, room) && font.pointSizeF() - kPointSizeStep >= kSmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - kPointSizeStep);
    }
    // A font that still does not fit at 75 stretch and 6.5 pt is cached and returned all the same.
    fitted.insert(key, font);
    return font;
}

QSize SizeHintMeasuredOncePixels(const QLabel& label) {
    static QHash<QString, QSize> measured;
    const QMargins frame = label.contentsMargins();
    // The key records the class, font, text format, wrapping, margin, indent, contents margins,
    // pixel ratio and text; labels that differ in anything else share one cached size.
    const QString key =
        QString::fromLatin1(label.metaObject()->className()) + QLatin1Char('\x1f') +
        label.font().key() + QLatin1Char('\x1f') +
        QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(int(label.textFormat()))
            .arg(label.wordWrap() ? 1 : 0)
            .arg(label.margin())
            .arg(label.indent())
            .arg(frame.left())
            .arg(frame.top())
            .arg(frame.right())
            .arg(frame.bottom())
            .arg(label.devicePixelRatioF()) +
        QLatin1Char('\x1f') + label.text();
    if (const auto found = measured.constFind(key); found != measured.constEnd()) {
        return *found;
    }
    const QSize size = label.sizeHint();
    measured.insert(key, size);
    return size;
}

void ResizeToTextMeasuredOnce(QLabel* label) {
    // As adjustSize does for a label that does not wrap: its size hint, nothing more.
    Q_ASSERT(!label->wordWrap() && label->pixmap().isNull());
    label->resize(SizeHintMeasuredOncePixels(*label));
}

void ShrinkFontToFit(QLabel* label) {
    // The room is the contents width less the margin on both sides: 120 pixels wide with margin 2
    // leaves 116.
    const int room = label->contentsRect().width() - 2 * label->margin();
    label->setFont(FontFittingWidth(label->font(), {label->text()}, room));
}

} // namespace numbrio

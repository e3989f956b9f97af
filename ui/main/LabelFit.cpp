/*
 * Fits compares the text's width in a trial font with the label's content width less twice its
 * margin; FitTextToWidth tries narrower stretches first, then smaller sizes, and sets whatever
 * font it ends with even if the text still overflows.
 */
#include "ui/main/LabelFit.h"

#include <QFontMetrics>
#include <QLabel>

namespace numbrio {

namespace {

constexpr int kNarrowestStretch = 75;
constexpr int kStretchStep = 5;
constexpr double kSmallestPointSize = 6.5;
constexpr double kPointSizeStep = 0.25;

bool Fits(const QFont& font, const QLabel* label) {
    const int room = label->contentsRect().width() - 2 * label->margin();
    return QFontMetrics(font).horizontalAdvance(label->text()) <= room;
}

} // namespace

void FitTextToWidth(QLabel* label) {
    QFont font = label->font();
    // From 100 the stretch drops by 5 per pass, at most five times, to 75.
    for (int stretch = QFont::Unstretched; !Fits(font, label) && stretch > kNarrowestStretch;) {
        stretch -= kStretchStep;
        font.setStretch(stretch);
    }
    // A 9.75 point font can shrink in 13 steps to exactly 6.5, the floor.
    while (!Fits(font, label) && font.pointSizeF() - kPointSizeStep >= kSmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - kPointSizeStep);
    }
    label->setFont(font);
}

} // namespace numbrio

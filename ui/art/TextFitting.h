#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QFontMetricsF;
class QPainter;

// Setting the games' names into the small boxes of the logos: the largest size that
// fits, in narrower letters or more lines where that keeps it larger, never cut.
namespace numbrio::art {

// The pictures' font at a size in pixels, unhinted so that it scales evenly.
QFont ArtFont(double pixelSize, bool bold = false, int stretch = QFont::Unstretched);

struct FittedText {
    QFont font;
    QStringList lines;
    double scaleX = 1.0; // below 1 only when even the smallest, narrowest letters are too wide
};

// Lines of fitted text stand a little closer than the font's own spacing.
double LinePitch(const QFontMetricsF& metrics);

// The largest font (maxPixels down to minPixels) at which the text fits the box in at
// most maxLines lines, in narrower letters where that keeps it larger; never cut. Long
// words are hyphenated only when the name fits no other way.
FittedText FitText(const QString& text, QSizeF box, int maxPixels, int minPixels, int maxLines,
                   bool bold);

// Draws fitted text centred in the box, with a soft shadow below when given.
void DrawFittedText(QPainter& painter, const QRectF& box, const FittedText& fitted,
                    const QColor& colour, const QColor& shadow = QColor());

} // namespace numbrio::art

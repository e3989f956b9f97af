/*
 * Makes the surfaces that pictures are painted on. ScreenRatio takes the ratio from a live
 * PaintingRatio, else from the primary screen, and NewCanvas sizes a transparent pixmap for that
 * ratio. Because each PaintingRatio puts back the value it replaced, nested ones unwind in order.
 */
#include "ui/art/Canvas.h"

#include "ui/art/Artwork.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace numbrio::art {

namespace {

double gPaintingRatio = 0.0; // set by a PaintingRatio; 0 for the primary screen's

} // namespace

double ScreenRatio() {
    if (gPaintingRatio > 0.0) {
        return gPaintingRatio;
    }
    // With no GUI application or screen, pictures are painted at 1x.
    if (qGuiApp == nullptr || qGuiApp->primaryScreen() == nullptr) {
        return 1.0;
    }
    return std::max(1.0, qGuiApp->primaryScreen()->devicePixelRatio());
}

QPixmap NewCanvas(QSize size) {
    const double ratio = ScreenRatio();
    // Rounding up keeps a fractional ratio from losing a pixel: 100 x 50 at 1.25 gives 125 x 63.
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                         static_cast<int>(std::ceil(size.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void BeginPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The ratio is kept at 1 or more, and the old value, possibly 0, is held so the destructor
// restores it.
PaintingRatio::PaintingRatio(double ratio) : previous_(std::exchange(gPaintingRatio, std::max(1.0, ratio))) {}

PaintingRatio::~PaintingRatio() { gPaintingRatio = previous_; }

} // namespace numbrio::art

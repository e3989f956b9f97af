#include "ui/art/Canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace numbrio::art {

double ScreenRatio() {
    if (qGuiApp == nullptr || qGuiApp->primaryScreen() == nullptr) {
        return 1.0;
    }
    return std::max(1.0, qGuiApp->primaryScreen()->devicePixelRatio());
}

QPixmap NewCanvas(QSize size) {
    const double ratio = ScreenRatio();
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

} // namespace numbrio::art

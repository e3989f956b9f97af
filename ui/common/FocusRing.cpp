#include "ui/common/FocusRing.h"

#include <QPainter>
#include <QPalette>

namespace numbrio {

void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // The highlight colour carries the ring on light ground, the white line inside it
    // on dark ground.
    QPen outer(palette.color(QPalette::Active, QPalette::Highlight), kFocusRingWidth - 1);
    outer.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outer);
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    const double inner = kFocusRingWidth - 0.5;
    painter.drawRect(QRectF(rect).adjusted(inner, inner, -inner, -inner));
    painter.restore();
}

} // namespace numbrio

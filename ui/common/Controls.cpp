#include "ui/common/Controls.h"

#include "ui/common/Twips.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace numbrio {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

PictureLabel::PictureLabel(Painter painter, QWidget* parent)
    : QLabel(parent), painter_(std::move(painter)) {}

void PictureLabel::EnsurePicture() {
    if (painter_) {
        // Once only: the painter goes with its first use.
        const Painter paint = std::exchange(painter_, nullptr);
        setPixmap(paint(size()));
    }
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    EnsurePicture();
    QLabel::paintEvent(event);
}

PaintedLabel::PaintedLabel(Painter painter, QWidget* parent)
    : QLabel(parent), painter_(std::move(painter)) {}

void PaintedLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter_(painter);
    }
    QLabel::paintEvent(event);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsRect(left, top, width, height));
    return button;
}

void CentreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(window.pos(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace numbrio

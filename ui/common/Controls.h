#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

#include <functional>

class QMouseEvent;
class QPaintEvent;
class QPainter;
class QPushButton;
class QWidget;

// Control building and placing that every window shares.
namespace numbrio {

// A label that reports a click of the left button released over it.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A picture label that paints its picture when it first comes on screen, so
// pictures of windows and panels not yet shown cost nothing.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    using Painter = std::function<QPixmap(QSize)>;
    PictureLabel(Painter painter, QWidget* parent);

    // Paints the picture now if it has not been painted yet.
    void EnsurePicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

// A label whose picture is painted straight onto the screen wherever it shows,
// every time: for a large picture that costs less to redraw in part than to keep.
class PaintedLabel : public QLabel {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&)>;
    PaintedLabel(Painter painter, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

// A push button named name, placed in twips.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width, int height);

// Moves a top-level window to the middle of the screen's available area; done
// before the first show, so the window never appears elsewhere first.
void CentreOnScreen(QWidget& window);

} // namespace numbrio

#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QString>

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QPalette;
class QPushButton;
class QWidget;

// The controls every window shares, and their building.
namespace numbrio {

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
// every time, beneath its text: for a large picture that costs less to redraw in
// part than to keep.
class PaintedLabel : public QLabel {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&)>;
    explicit PaintedLabel(Painter painter = {}, QWidget* parent = nullptr);

    void SetPainter(Painter painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

// A label that acts as a link, or, without text, as a button. The left button released over it
// reports a click; the keyboard reaches it by Tab (a click of the mouse leaves the focus where it
// was), shows a ring while it has the focus, and Space, or Enter where the window leaves
// Enter to the focused control, activates it like a click.
class ClickableLabel : public PaintedLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

    // Off in a window whose Enter belongs to one command wherever the focus is.
    void SetEnterActivates(bool activates) { enterActivates_ = activates; }
    // Grows a text label by the ring's width on every side, its text staying where it
    // was, so that the ring never crosses the text.
    void MakeRoomForRing();
    // The same, the ring going round area (in the parent's pixels) as well, so that it
    // leaves what is drawn round the text in view.
    void MakeRoomForRingAround(const QRect& area);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the focus ring goes: round the label, or round a wrapped text's lines.
    QRect FocusRingRect() const;

    bool enterActivates_ = true;
};

// A plain-text label named name at geometry (pixels).
template <typename Label = QLabel>
Label* MakeLabelPixels(QWidget* parent, const char* name, const QRect& geometry,
                       const QString& text, Qt::Alignment alignment) {
    auto* label = new Label(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The publisher's address as a link, sized to its text with room for the focus ring; a
// click opens the publisher's page. Its owner names and places it.
ClickableLabel* MakePublisherLabel(QWidget* parent);
// The tool tip of the labels that open a web page.
QString InternetTip();

// A read-only text that a screen reader reads a paragraph at a time, as written,
// rather than a line at a time as it happens to wrap on screen.
class ParagraphText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ParagraphText(QWidget* parent = nullptr);
};

// A push button named name, placed in twips.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width, int height);

} // namespace numbrio

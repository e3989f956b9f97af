#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

// The program's own title bar, for desktops where Qt would draw one itself.
namespace numbrio {

// True where Qt would draw the windows' title bars itself: on Wayland, unless the
// compositor draws them or the user turned them off.
bool ProgramDrawsTitleBars();

// Gives a top-level window the program's own title bar, and none from Qt, where Qt
// would draw one. Qt's own bar offers minimise and maximise on every window whatever
// its flags say: a dialog minimised there cannot be brought back while the main window
// waits on it, and a fixed-size window maximised there breaks the compositor's rules
// and loses its connection. This bar offers closing, and minimising only where the
// window's flags ask for it. Call once the window's flags are set. Elsewhere it does
// nothing: the window manager or compositor draws the bar from the flags.
void UseOwnTitleBar(QWidget& window);

// A button of the title bar, drawn as a plain glyph.
class TitleBarButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { Minimise, Close };
    TitleBarButton(Glyph glyph, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph glyph_;
};

// The bar across the top of its window: icon, title, a close button and, where asked,
// a minimise button. Dragging it moves the window. It keeps to the window's width,
// title and icon.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    TitleBar(QWidget& window, bool minimisable);

    // The bar's height for the window's font.
    int BarHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MakeRoom();
    void Place();

    QWidget& window_;
    TitleBarButton* minimise_ = nullptr;
    TitleBarButton* close_ = nullptr;
    bool roomMade_ = false;
};

} // namespace numbrio

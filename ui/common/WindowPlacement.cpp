#include "ui/common/WindowPlacement.h"

#include "ui/common/TaskBar.h"
#include "ui/common/TitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace numbrio {

void UseDialogFrame(QWidget& window) {
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint);
    UseOwnTitleBar(window);
    KeepOffTaskBar(window);
}

namespace {

// Centres a top-level window by the size it takes on screen: its frame when a window
// manager has drawn one, its client area before that. A dialog goes on the screen its
// main window is on, whichever monitor that is.
void MoveToCentre(QWidget& window) {
    QScreen* screen = window.parentWidget() != nullptr ? window.parentWidget()->window()->screen()
                                                       : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        if (!window.isVisible()) {
            window.setScreen(screen);
        }
        QRect frame(window.pos(), window.frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

// Before the first show only the client area's size is known; once a window manager
// has put its frame around the window, it is centred once more, frame included.
class CentreWithFrame : public QObject {
public:
    explicit CentreWithFrame(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Move &&
            window_.frameGeometry().size() != window_.size()) {
            window_.removeEventFilter(this);
            MoveToCentre(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void CentreOnScreen(QWidget& window) {
    MoveToCentre(window);
    if (!window.isVisible()) {
        new CentreWithFrame(window);
    }
}

} // namespace numbrio

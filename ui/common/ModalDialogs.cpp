#include "ui/common/ModalDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace numbrio {

namespace {

// Watches every window of the application for the two requests.
class ModalKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Close && type != QEvent::WindowActivate) {
            return false;
        }
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || !BlockedByModalDialog(*window)) {
            return false;
        }
        // Later, not inside the compositor's activation or close being handled.
        QMetaObject::invokeMethod(this, &BringModalDialogForward, Qt::QueuedConnection);
        if (type == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void KeepModalDialogsInCharge() {
    static QPointer<ModalKeeper> keeper;
    if (keeper.isNull()) {
        keeper = new ModalKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

bool BlockedByModalDialog(const QWidget& window) {
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowType kind = window.windowType();
    if (modal == nullptr || &window == modal || (kind != Qt::Window && kind != Qt::Dialog)) {
        return false;
    }
    // A window of the dialog's own (a drop-down list's pop-up, a message box it opened
    // without modality) is not under it.
    for (const QWidget* owner = window.parentWidget(); owner != nullptr;
         owner = owner->parentWidget()) {
        if (owner == modal) {
            return false;
        }
    }
    return true;
}

bool BringModalDialogForward() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return false;
    }
    if (modal->isMinimized()) {
        modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
    }
    modal->raise();
    // Under Wayland this asks the compositor through xdg-activation, which also
    // brings back a dialog the compositor minimised.
    modal->activateWindow();
    return true;
}

} // namespace numbrio
